/*
 * Checks the window as it stands after start: its controls and their places, stacking, colours,
 * menus, focus order and icon. One window is opened before the first case and shared by them all,
 * and the cases only look at it, apart from the page script that enlarges the page. Controls are
 * found by object name, so the names in control_names and those of the actions are part of what is
 * tested. Table-driven cases take their rows from the slot of the same name ending in _data.
 */
#include "control_names.h"
#include "portal_window.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nothing here changes the window: one serves every case.
    void initTestCase()
    {
        fixture_ = std::make_unique<PortalWindow>();
        // The cases read the page's address and run a script in it, so the home page has to be
        // there first. If this fails, QTest runs none of them.
        QVERIFY(fixture_->home_page_loaded());
    }
    void cleanupTestCase() { close_window(fixture_); }

    void starts_with_the_home_page_and_the_prompt();
    void controls_sit_at_their_places_data();
    void controls_sit_at_their_places();
    void earlier_controls_lie_above_later_ones_data();
    void earlier_controls_lie_above_later_ones();
    void colours();
    void pages_show_no_scroll_bars();
    void menus_hold_every_item_with_its_shortcut_data();
    void menus_hold_every_item_with_its_shortcut();
    void focus_moves_through_the_controls_that_take_it();
    void icons_are_sharp_at_the_screen_scale_data();
    void icons_are_sharp_at_the_screen_scale();

private:
    // Made in initTestCase() and closed in cleanupTestCase(), so it outlives each single case. A
    // case that played a channel would upset the request list that the first case compares.
    std::unique_ptr<PortalWindow> fixture_;
};

void TestMainWindow::starts_with_the_home_page_and_the_prompt()
{
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Zantivo"));
    QVERIFY(!fixture_->window->windowIcon().isNull());
    // The whole list is compared, so any request besides the one for the home page fails the case.
    QCOMPARE(fixture_->portal.requested_paths(), QStringList{QStringLiteral("/zantivo/home.htm")});
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/zantivo/home.htm"));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("请输入频道编号"));
    QCOMPARE(fixture_->status_label()->text(), version_caption());
    QCOMPARE(fixture_->play_button()->text(), QStringLiteral("播 放"));
    // A row selected at the start would mean a channel chosen without the viewer.
    QVERIFY(fixture_->channel_tree()->selectedItems().isEmpty());
    QVERIFY(fixture_->window->findChild<QGroupBox *>(QString::fromUtf8(control_names::kBottomStrip))
                ->title()
                .isEmpty());
}

// Each geometry is relative to the control's parent, and an empty parent name stands for the
// central widget. The play button's top of 13 inside the strip, which starts at 456, comes to 469
// in the window, level with the number box.
void TestMainWindow::controls_sit_at_their_places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("parent");
    QTest::newRow("number box") << QString::fromUtf8(control_names::kNumberBox)
                                << QRect(12, 469, 96, 27) << QString();
    QTest::newRow("bottom strip") << QString::fromUtf8(control_names::kBottomStrip)
                                  << QRect(0, 456, 728, 48) << QString();
    QTest::newRow("status label") << QString::fromUtf8(control_names::kStatusLabel)
                                  << QRect(376, 16, 328, 24)
                                  << QString::fromUtf8(control_names::kBottomStrip);
    QTest::newRow("play button") << QString::fromUtf8(control_names::kPlayButton)
                                 << QRect(119, 13, 40, 27)
                                 << QString::fromUtf8(control_names::kBottomStrip);
    QTest::newRow("channel tree") << QString::fromUtf8(control_names::kChannelTree)
                                  << QRect(502, 0, 226, 456) << QString();
    // The browser reaches under its neighbours on purpose of this table: 34 pixels under the tree
    // (502 to 535) and 24 under the strip (456 to 479). The stacking order therefore decides what
    // is seen there.
    QTest::newRow("page browser") << QString::fromUtf8(control_names::kPageBrowser)
                                  << QRect(0, 0, 536, 480) << QString();
}

void TestMainWindow::controls_sit_at_their_places()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, parent);
    const auto *control = fixture_->window->findChild<QWidget *>(name);
    // Ends the case on a name that no control has, before the pointer is used.
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (parent.isEmpty())
        QCOMPARE(control->parentWidget(), fixture_->window->centralWidget());
    else
        QCOMPARE(control->parentWidget()->objectName(), parent);
}

void TestMainWindow::earlier_controls_lie_above_later_ones_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("top_control");
    // The point lies inside both the number box and the strip, but below the browser's last row at
    // 479, so it tests these two alone.
    QTest::newRow("number box over the strip")
        << QPoint(20, 480) << QString::fromUtf8(control_names::kNumberBox);
    // Here the strip and the browser overlap. The point is also clear of the play button, which
    // ends at x 158, and of the status label, which starts at 376.
    QTest::newRow("strip over the browser")
        << QPoint(300, 470) << QString::fromUtf8(control_names::kBottomStrip);
    // At x 520 the point is inside the tree, which starts at 502, and inside the browser, which
    // ends at 535.
    QTest::newRow("tree over the browser")
        << QPoint(520, 200) << QString::fromUtf8(control_names::kChannelTree);
    QTest::newRow("browser elsewhere")
        << QPoint(200, 200) << QString::fromUtf8(control_names::kPageBrowser);
}

void TestMainWindow::earlier_controls_lie_above_later_ones()
{
    QFETCH(QPoint, point);
    QFETCH(QString, top_control);
    QWidget *client = fixture_->window->centralWidget();
    // childAt() returns the deepest child at the point, such as the viewport inside the tree. The
    // loop climbs from there to the direct child of the central widget, the level at which the
    // controls are stacked.
    QWidget *hit = client->childAt(point);
    while (hit && hit->parentWidget() != client)
        hit = hit->parentWidget();
    // Null means that no control covers the point at all.
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), top_control);
}

void TestMainWindow::colours()
{
    const QPalette box = fixture_->number_box()->palette();
    QCOMPARE(box.color(QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(box.color(QPalette::Base), QColor(Qt::white));
    const QPalette label = fixture_->status_label()->palette();
    QCOMPARE(label.color(QPalette::WindowText), QColor(255, 0, 0));
    // Compared with the window's own colour and not a fixed one, as that colour comes from the
    // desktop's style.
    QCOMPARE(label.color(QPalette::Window), fixture_->window->palette().color(QPalette::Window));
    const QPalette tree = fixture_->channel_tree()->palette();
    QCOMPARE(tree.color(QPalette::Base), QColor(236, 236, 236));
    QCOMPARE(tree.color(QPalette::Text), QColor(0, 96, 192));
    // The strip lies over the lower edge of the browser, so it has to paint its own background.
    QVERIFY(fixture_->window->findChild<QGroupBox *>(QString::fromUtf8(control_names::kBottomStrip))
                ->autoFillBackground());
}

void TestMainWindow::menus_hold_every_item_with_its_shortcut_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    // The blanks on both sides belong to the menu titles, and the comparison is exact.
    const QString window = QStringLiteral(" 窗口 ");
    const QString query = QStringLiteral(" 查询 ");
    const QString help = QStringLiteral(" 帮助 ");
    QTest::newRow("home") << window << "go_home"
                          << "返回" << QKeySequence(Qt::Key_F6);
    // An empty key sequence is also checked: the item must have no shortcut.
    QTest::newRow("on top") << window << "stay_on_top"
                            << "置顶" << QKeySequence();
    QTest::newRow("not on top") << window << "stop_staying_on_top"
                                << "取消置顶" << QKeySequence();
    QTest::newRow("reload") << window << "reload"
                            << "刷新" << QKeySequence(Qt::Key_F5);
    QTest::newRow("compact") << window << "compact_mode"
                             << "精简模式" << QKeySequence(Qt::Key_F1);
    QTest::newRow("full") << window << "full_mode"
                          << "完整模式" << QKeySequence(Qt::Key_F2);
    QTest::newRow("tray") << window << "hide_to_tray"
                          << "系统托盘" << QKeySequence(Qt::Key_F8);
    QTest::newRow("channel list") << query << "open_channel_list"
                                  << "频道列表" << QKeySequence();
    QTest::newRow("channel search") << query << "open_channel_search"
                                    << "频道搜索" << QKeySequence();
    QTest::newRow("tv guide") << query << "open_tv_guide"
                              << "节目预告" << QKeySequence();
    QTest::newRow("official site") << help << "open_official_site"
                                   << "官方网站" << QKeySequence();
    QTest::newRow("feedback") << help << "open_feedback"
                              << "问题反馈" << QKeySequence();
    QTest::newRow("plug-in") << help << "open_plugin_download"
                             << "插件下载" << QKeySequence();
    QTest::newRow("advertising") << help << "open_advertising_contact"
                                 << "广告联系" << QKeySequence();
}

void TestMainWindow::menus_hold_every_item_with_its_shortcut()
{
    QFETCH(QString, menu);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    // Looked up by object name, so a changed text shows as a wrong text and not as a missing
    // action.
    const auto *found = fixture_->window->findChild<QAction *>(action);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    QCOMPARE(found->shortcut(), shortcut);
    // The items are plain commands. Even staying on top is a pair of two actions, not one item
    // with a check mark.
    QVERIFY(found->isEnabled() && !found->isCheckable());
    // In one menu; the window's commands also go with the page browser, for a
    // page that fills the screen with it.
    QList<const QMenu *> menus;
    // An action knows the objects it was added to; the menus among them are picked out and
    // anything else is passed over.
    for (const QObject *associated : found->associatedObjects())
        if (const auto *owner = qobject_cast<const QMenu *>(associated))
            menus << owner;
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.constFirst()->title(), menu);
    // Works in both directions: actions of the window menu must also belong to the page browser,
    // and those of the other two menus must not.
    QCOMPARE(found->associatedObjects().contains(fixture_->page_browser()), menu == u" 窗口 ");
}

// A page larger than the view in both directions: scroll bars would take room
// from the page at its right and bottom edges.
void TestMainWindow::pages_show_no_scroll_bars()
{
    // The inner size includes a scroll bar and the client size leaves it out, so each difference
    // is the width of a bar: one of 15 pixels would give 15. The script's comma first enlarges the
    // body, then yields the pair of differences as its result.
    const QVariantList room =
        fixture_
            ->run_script(QStringLiteral(
                "Object.assign(document.body.style, {width: '5000px', height: '5000px'}), "
                "[innerWidth - document.documentElement.clientWidth, "
                "innerHeight - document.documentElement.clientHeight]"))
            .toList();
    // The extra parentheses keep the comma between the zeros from splitting the macro's arguments.
    QCOMPARE(room, (QVariantList{0, 0}));
}

void TestMainWindow::focus_moves_through_the_controls_that_take_it()
{
    // The order expected of the Tab key, starting at the number box.
    const QList<QWidget *> order{fixture_->number_box(), fixture_->play_button(),
                                 fixture_->channel_tree(), fixture_->page_browser()};
    for (QWidget *control : order) {
        // The page browser takes focus through the widget that shows the page.
        const QWidget *taker = control->focusProxy() ? control->focusProxy() : control;
        // The policy is a set of bits, so controls that also take focus by click or wheel pass as
        // well.
        QVERIFY2(taker->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    QCOMPARE(fixture_->status_label()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(
        fixture_->window->findChild<QGroupBox *>(QString::fromUtf8(control_names::kBottomStrip))
            ->focusPolicy(),
        Qt::NoFocus);
    QList<QWidget *> chain;
    // The focus chain is a ring, so the walk ends when it comes back to the number box. Widgets
    // that are not among the four, such as inner parts of the controls, are skipped.
    for (QWidget *w = order.first()->nextInFocusChain(); w != order.first();
         w = w->nextInFocusChain())
        if (order.contains(w))
            chain << w;
    // The walk never adds its starting point, so the expected list leaves out the first control.
    QCOMPARE(chain, order.mid(1));
}

void TestMainWindow::icons_are_sharp_at_the_screen_scale_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64})
        QTest::addRow("%d px", size) << size;
}

// Run at scale 1 and, as its own test, at scale 2: an icon is drawn from the
// picture made for its size in device pixels, never scaled up from a smaller one.
void TestMainWindow::icons_are_sharp_at_the_screen_scale()
{
    QFETCH(int, size);
    const qreal scale = fixture_->window->devicePixelRatio();
    // At scale 2 an icon of 32 needs 64 device pixels and is compared with the picture made for
    // 64.
    const int device_size = qRound(size * scale);
    const QString picture = u":/icons/zantivo-" % QString::number(device_size) % u".png";
    // Sizes are listed without regard to the scale, so some have no picture: 64 at scale 2 would
    // need one of 128. Such a row is skipped where the picture doesn't exist, not failed.
    if (!QFile::exists(picture))
        QSKIP("no picture is made for this size in device pixels");
    const QPixmap drawn = fixture_->window->windowIcon().pixmap(QSize(size, size), scale);
    // Must hold before the loop below, which reads both images up to this size.
    QCOMPARE(drawn.size(), QSize(device_size, device_size));
    // Equal but for rounding where the picture is partly transparent.
    const QImage shown = drawn.toImage().convertToFormat(QImage::Format_ARGB32);
    // Both images are brought to the same format, so that the four channels of each pixel can be
    // compared directly.
    const QImage made = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < device_size; ++y)
        for (int x = 0; x < device_size; ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = made.pixel(x, y);
            // Adds up the absolute differences in red, green, blue and alpha, so errors in
            // opposite directions can't cancel out.
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                          qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
        }
    // The limit is one step per pixel on average, all four channels together: at 32 by 32 the sum
    // must stay below 1024. Rounding stays small, while a picture enlarged from a smaller one
    // differs along its edges. The sum is printed on failure.
    QVERIFY2(difference < device_size * device_size, qPrintable(QString::number(difference)));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"

/*
 * Checks which widgets in the page browser's tree count as the web engine's, and that the page's
 * tooltip stays off the others. One helper finds or creates a widget by name, and another sends it
 * a press or tooltip event at its centre. A recording guard added to the watch then shows under
 * which kind the event was passed on, if at all. Delivery is synchronous, so each test compares
 * its result straight after sending.
 */
#include "channel_banner.h"
#include "engine_widget_watch.h"
#include "outage_screen.h"
#include "pause_sign.h"
#include "typed_number.h"
#include "window_test.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWebEngineView>
#include <optional>

// addColumn and QFETCH carry the optional through Qt's meta-type system, which needs this
// declaration.
Q_DECLARE_METATYPE(std::optional<PageBrowserWidget>)

namespace {

// Hears what the watch hands the guards.
class HeardByTheGuards : public EngineWidgetGuard
{
public:
    using EngineWidgetGuard::EngineWidgetGuard;

    bool engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event) override
    {
        // The watch may pass on other events too, so only the awaited type on the awaited widget
        // is recorded.
        if (widget == watched && event->type() == heard_type)
            heard = kind;
        return false;
    }

    QWidget *watched = nullptr;
    QEvent::Type heard_type = QEvent::None;
    // Stays empty unless a matching event arrives, which is how the rows expecting nullopt pass.
    std::optional<PageBrowserWidget> heard;
};

} // namespace

// The one watch over the page browser's widgets: which are the engine's and
// which Zantivo's own, and that the guards never act on Zantivo's own.
class TestEngineWidgets : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void the_guards_hear_the_engine_s_widgets_only_data();
    void the_guards_hear_the_engine_s_widgets_only();
    void the_page_s_tooltip_shows_over_the_page_only_data();
    void the_page_s_tooltip_shows_over_the_page_only();

private:
    QWidget *widget(const QString &name) const;
    void send(QEvent::Type type, QWidget *to) const;
};

// Popups, dialogs, menus and plain overlays are created here and owned by the page browser; the
// rest are looked up and may come back null, so callers check the result.
QWidget *TestEngineWidgets::widget(const QString &name) const
{
    QWebEngineView *page_browser = fixture_->page_browser();
    if (name == u"surface")
        return page_browser->focusProxy();
    if (name == u"list") // as the engine opens one for a <select>
        return new QWidget(page_browser, Qt::Popup);
    if (name == u"dialog")
        return new QWidget(page_browser, Qt::Dialog);
    if (name == u"menu")
        return new QMenu(page_browser);
    if (name == u"outage screen") {
        // Beside the page browser in the window, over it while a page fills the screen.
        auto *screen = page_browser->window()->findChild<OutageScreen *>();
        // Reparenting makes it a descendant of the page browser, and Qt hides a widget whose
        // parent changes.
        if (screen)
            screen->setParent(page_browser);
        return screen;
    }
    if (name == u"banner")
        return page_browser->findChild<ChannelBanner *>();
    if (name == u"pause sign")
        return page_browser->findChild<PauseSign *>();
    if (name == u"typed number")
        return page_browser->findChild<TypedNumber *>();
    // Any other that Zantivo lays over the page, such as a cover of the screen.
    return new QWidget(page_browser);
}

void TestEngineWidgets::send(QEvent::Type type, QWidget *to) const
{
    const QPoint middle = to->rect().center();
    if (type == QEvent::ToolTip) {
        QHelpEvent help(QEvent::ToolTip, middle, to->mapToGlobal(middle));
        QCoreApplication::sendEvent(to, &help);
    } else {
        QMouseEvent press(type, middle, to->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    }
}

void TestEngineWidgets::the_guards_hear_the_engine_s_widgets_only_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<std::optional<PageBrowserWidget>>("heard_as");
    const std::pair<const char *, std::optional<PageBrowserWidget>> widgets[] = {
        {"surface", PageBrowserWidget::Surface},
        {"list", PageBrowserWidget::Popup},
        {"dialog", PageBrowserWidget::EngineWindow},
        {"menu", std::nullopt},
        {"outage screen", std::nullopt},
        {"banner", std::nullopt},
        {"pause sign", std::nullopt},
        {"typed number", std::nullopt},
        {"another overlay", std::nullopt},
    };
    // Each widget gives two rows, such as "list, press" and "list, tooltip"; the test reads the
    // event back from the end of that tag.
    for (const auto &[name, heard_as] : widgets)
        for (const char *event : {"press", "tooltip"})
            QTest::addRow("%s, %s", name, event) << QString::fromUtf8(name) << heard_as;
}

void TestEngineWidgets::the_guards_hear_the_engine_s_widgets_only()
{
    QFETCH(QString, widget);
    QFETCH(std::optional<PageBrowserWidget>, heard_as);
    auto *watch = fixture_->page_browser()->findChild<EngineWidgetWatch *>();
    QVERIFY(watch);
    auto *guards = new HeardByTheGuards(fixture_->page_browser());
    watch->add(EngineWidgetWatch::Place::Windows, guards);
    // Set only after the guard is added, so events sent while the widget is being created find no
    // match.
    guards->watched = this->widget(widget);
    QVERIFY(guards->watched);
    guards->heard_type = QString::fromUtf8(QTest::currentDataTag()).endsWith(u"press")
                             ? QEvent::MouseButtonPress
                             : QEvent::ToolTip;
    send(guards->heard_type, guards->watched);
    QCOMPARE(guards->heard, heard_as);
}

void TestEngineWidgets::the_page_s_tooltip_shows_over_the_page_only_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("shows");
    QTest::newRow("the page") << QStringLiteral("surface") << true;
    QTest::newRow("the outage screen") << QStringLiteral("outage screen") << false;
    QTest::newRow("the banner") << QStringLiteral("banner") << false;
}

// A tooltip that the page set last, perhaps long ago, never shows over
// Zantivo's own widgets, nor as the markup it may be.
void TestEngineWidgets::the_page_s_tooltip_shows_over_the_page_only()
{
    QFETCH(QString, widget);
    QFETCH(bool, shows);
    QWidget *over = this->widget(widget);
    QVERIFY(over);
    // Needed for the outage screen above all, since the change of parent has hidden it.
    over->show();
    over->raise();
    QToolTip::hideText();
    // Set on the page browser itself: Qt hands a tooltip event that a child leaves unaccepted up
    // to its parent, so an overlay could otherwise bring up this text.
    fixture_->page_browser()->setToolTip(QStringLiteral("<b>the page's</b>"));
    send(QEvent::ToolTip, over);
    QCOMPARE(QToolTip::isVisible(), shows);
    // The expected text is the escaped form, so the bold tags appear as plain characters.
    if (shows)
        QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(QStringLiteral("<b>the page's</b>")));
}

// The Q_OBJECT class is declared in this source file, so moc's output has to be included after it.
QTEST_MAIN(TestEngineWidgets)
#include "tst_engine_widgets.moc"

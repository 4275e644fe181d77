/*
 * Drives the tree's search field in a real window: Ctrl+F opens it, text narrows the tree to the
 * matching rows, Down and Up move among them, Enter plays the current one and Esc closes the
 * field. Most cases start with find(), then read the tree back through shown_rows(), or the
 * window's layout through controls_in_view() and control_at(). Being current and being selected
 * are told apart throughout: searching and moving change the current row, while playing also
 * selects it. Page loads are judged by the portal's requests taken in order, so a known request
 * coming next proves that nothing was asked for in between.
 */
#include "control_names.h"
#include "window_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineView>
#include <algorithm>

class TestChannelFind : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void shows_the_matches_under_their_groups_data();
    void shows_the_matches_under_their_groups();
    void enter_plays_the_first_match();
    void down_and_up_move_through_the_matches_then_enter_plays();
    void esc_shows_the_whole_tree_and_the_row_playing_data();
    void esc_shows_the_whole_tree_and_the_row_playing();
    void opens_from_every_control_data();
    void opens_from_every_control();
    void closed_it_leaves_the_six_controls_alone();

private:
    // Looked up by object name on each call, since each case has a window of its own; null if the
    // window has no such child.
    QLineEdit *field() const;
    void find(const QString &text) const;
    // The rows a viewer can see: each shown, under shown and expanded groups.
    QStringList shown_rows() const;
    QStringList controls_in_view() const;
    // The window's own control on top at this point.
    QWidget *control_at(QPoint point) const;
};

QLineEdit *TestChannelFind::field() const
{
    return fixture_->window->findChild<QLineEdit *>(QString::fromUtf8(control_names::kFindField));
}

// A failed check in here ends this helper alone; the calling case goes on to its next statement.
void TestChannelFind::find(const QString &text) const
{
    // The shortcut is given to the number box, itself a text field, and still has to open the
    // search field and move the focus there.
    QTest::keyClick(fixture_->number_box(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field()->isVisible());
    QVERIFY(field()->hasFocus());
    // Latin text comes from the keys, other text from the input method.
    const bool latin =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Simulated keys carry Latin characters only, so Chinese text is committed as an input method
    // would do it. The whole string then arrives in one change, whereas "486" arrives as three. An
    // empty text counts as Latin and types nothing.
    if (latin) {
        QTest::keyClicks(field(), text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // Sent, not posted, so the field has handled the text by the time find() returns.
        QApplication::sendEvent(field(), &commit);
    }
}

// A row counts if it is not hidden itself and each group above it is neither hidden nor collapsed.
// For "82.蚌埠新闻综合 " that means both *安徽 and *地方台 must be open. Rows merely scrolled out of view
// still count, and the result is in tree order, a group before its channels.
QStringList TestChannelFind::shown_rows() const
{
    QStringList rows;
    // Without flags the iterator visits hidden items too, which is why each one is checked.
    for (QTreeWidgetItemIterator it(fixture_->channel_tree()); *it; ++it) {
        bool shown = !(*it)->isHidden();
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            shown = shown && !up->isHidden() && up->isExpanded();
        if (shown)
            rows << (*it)->text(0);
    }
    return rows;
}

// Looks at direct children of the central widget only; a control nested in another one shows up
// through its container. An invisible child, such as the closed search field, is left out.
QStringList TestChannelFind::controls_in_view() const
{
    QStringList names;
    for (const QWidget *control :
         fixture_->window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            names << control->objectName();
    // Sorted so that the comparison does not depend on the order in which the children were
    // created.
    names.sort();
    return names;
}

// The point is in the central widget's coordinates. childAt() gives the innermost widget, for the
// tree its viewport, so the loop climbs to the direct child of the central widget. Null if no
// child lies there.
QWidget *TestChannelFind::control_at(QPoint point) const
{
    QWidget *client = fixture_->window->centralWidget();
    QWidget *hit = client->childAt(point);
    while (hit && hit->parentWidget() != client)
        hit = hit->parentWidget();
    return hit;
}

void TestChannelFind::shows_the_matches_under_their_groups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("number") << QStringLiteral("486")
                            << QStringList{QStringLiteral("*港澳台"),
                                           QStringLiteral("486.凤凰电影")};
    QTest::newRow("Latin letters in the other case")
        << QStringLiteral("DISCOVERY")
        << QStringList{QStringLiteral("*热门频道"), QStringLiteral("487.Discovery探索"),
                       QStringLiteral("*港澳台"), QStringLiteral("487.Discovery探索频道")};
    // The text stands inside the label, not at its start, and one search finds rows in two groups.
    QTest::newRow("Chinese in the middle")
        << QStringLiteral("凰资讯")
        << QStringList{QStringLiteral("*热门频道"), QStringLiteral("485.凤凰资讯"),
                       QStringLiteral("*港澳台"), QStringLiteral("485.凤凰资讯台")};
    // The matches hang two levels down, so both groups have to be shown and opened.
    QTest::newRow("two groups up")
        << QStringLiteral("蚌埠")
        << QStringList{QStringLiteral("*地方台"), QStringLiteral("*安徽"),
                       QStringLiteral("82.蚌埠新闻综合 "), QStringLiteral("832.蚌埠生活频道")};
    // Without a match the groups disappear as well, leaving the tree empty.
    QTest::newRow("nothing") << QStringLiteral("无此频道") << QStringList{};
}

void TestChannelFind::shows_the_matches_under_their_groups()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    find(text);
    QCOMPARE(shown_rows(), rows);
    QTreeWidget *tree = fixture_->channel_tree();
    if (!rows.isEmpty()) {
        // Group labels start with an asterisk, so the first row without one is the first match:
        // for "凰资讯" the list starts with *热门频道 and this gives 485.凤凰资讯. Each non-empty list in the
        // data holds a channel, so the search finds one.
        const QString first_match = *std::find_if(
            rows.cbegin(), rows.cend(), [](const QString &row) { return !row.startsWith(u'*'); });
        QCOMPARE(tree->currentItem()->text(0), first_match);
    }
    // Finding plays nothing.
    QVERIFY(tree->selectedItems().isEmpty());
    // The version caption is still there, as no channel has taken its place.
    QCOMPARE(fixture_->status_label()->text(), version_caption());
}

// The text matches 485.凤凰资讯 and 485.凤凰资讯台. Both carry number 485, so the request alone cannot tell
// which row was played; the caption and the selected row do.
void TestChannelFind::enter_plays_the_first_match()
{
    find(QStringLiteral("凰资讯"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：485.凤凰资讯"));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("485"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/485.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 485")));
    QCOMPARE(
        fixture_->channel_tree()->selectedItems(),
        QList{fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("485.凤凰资讯"))});
    // Enter plays but leaves the field open, ready for another match.
    QVERIFY(field()->isVisible());
}

// The search starts on the first match, 484.凤凰卫视 under *热门频道. Up from there wraps to the last
// match, 486.凤凰电影 under *港澳台, and Down from that one wraps back to the first.
void TestChannelFind::down_and_up_move_through_the_matches_then_enter_plays()
{
    QTreeWidget *tree = fixture_->channel_tree();
    const QString popular = QStringLiteral("*热门频道");
    const QString hong_kong = QStringLiteral("*港澳台");
    find(QStringLiteral("凤凰"));
    // Both ways, and round from either end, selecting nothing.
    const QList<std::tuple<Qt::Key, QString, QString>> moves{
        {Qt::Key_Down, popular, QStringLiteral("485.凤凰资讯")},
        {Qt::Key_Up, popular, QStringLiteral("484.凤凰卫视")},
        {Qt::Key_Up, hong_kong, QStringLiteral("486.凤凰电影")},
        {Qt::Key_Down, popular, QStringLiteral("484.凤凰卫视")},
        {Qt::Key_Up, hong_kong, QStringLiteral("486.凤凰电影")},
        {Qt::Key_Up, hong_kong, QStringLiteral("485.凤凰资讯台")},
    };
    for (const auto &[key, group, label] : moves) {
        QTest::keyClick(field(), key);
        // Items are compared, not numbers, since the same number can stand under both groups.
        QCOMPARE(tree->currentItem(), fixture_->tree_row(group, label));
        QVERIFY(tree->selectedItems().isEmpty());
        QCOMPARE(fixture_->status_label()->text(), version_caption());
    }
    // Enter plays the row the moves ended on, not the first match.
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：485.凤凰资讯台"));
    QCOMPARE(tree->selectedItems(), QList{tree->currentItem()});
    // The first request since the home page: moving asked for nothing.
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/485.html")));
}

// "played_by" says how the channel is started, and "moves_after" how many times Down is pressed
// afterwards, so that another match is current when Esc comes. Group and label name the row that
// has to be current again at the end.
void TestChannelFind::esc_shows_the_whole_tree_and_the_row_playing_data()
{
    QTest::addColumn<QString>("played_by");
    QTest::addColumn<int>("moves_after");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    const QString anhui = QStringLiteral("*安徽");
    const QString bengbu = QStringLiteral("82.蚌埠新闻综合 ");
    // The QString() is needed: % yields a string builder, while the column holds a QString. The
    // label's trailing blank stays in the caption.
    QTest::newRow("a match played, another current")
        << QStringLiteral("Enter") << 1 << anhui << bengbu << QString(u"正在播放：" % bengbu);
    QTest::newRow("a match played and still current")
        << QStringLiteral("Enter") << 0 << anhui << bengbu << QString(u"正在播放：" % bengbu);
    // Esc then comes to the tree, which the click focused.
    QTest::newRow("a match clicked")
        << QStringLiteral("click") << 0 << anhui << bengbu << QString(u"正在播放：" % bengbu);
    // Number 104 is played before the search and does not match it, so its row is hidden until Esc
    // brings it back.
    QTest::newRow("a typed number played")
        << QStringLiteral("number") << 1 << QStringLiteral("*热门频道")
        << QStringLiteral("104.湖南卫视") << QStringLiteral("正在播放：104.湖南卫视");
}

void TestChannelFind::esc_shows_the_whole_tree_and_the_row_playing()
{
    QFETCH(QString, played_by);
    QFETCH(int, moves_after);
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QTreeWidget *tree = fixture_->channel_tree();
    // The item is fetched before the search and compared after it, so the search has to hide rows
    // and keep the items themselves.
    QTreeWidgetItem *playing = fixture_->tree_row(group, label);
    QVERIFY(playing);
    if (played_by == u"number")
        QVERIFY(fixture_->play(104));
    // Recorded after a typed number has played but before find(), which opens groups to show its
    // matches.
    QList<QTreeWidgetItem *> expanded;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isExpanded())
            expanded << *it;
    // The playing row has to be visible at the end, so its groups count as expanded even if they
    // were closed before; for 82 these are *安徽 and *地方台. A group listed twice does no harm, as the
    // list is only asked whether it contains an item.
    for (QTreeWidgetItem *up = playing->parent(); up; up = up->parent())
        expanded << up;
    find(QStringLiteral("蚌埠"));
    if (played_by == u"Enter")
        QTest::keyClick(field(), Qt::Key_Return);
    // visualItemRect() is in viewport coordinates, and the row has a place to click only once the
    // search shows it.
    if (played_by == u"click")
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(playing).center());
    if (played_by != u"number")
        QVERIFY(fixture_->next_request_is(QStringLiteral("/live/82.html")));
    for (int move = 0; move < moves_after; ++move)
        QTest::keyClick(field(), Qt::Key_Down);
    QWidget *focus = QApplication::focusWidget();
    // The cast gives both branches a common pointer type. Esc has to close the search from the
    // tree as well as from the field.
    QCOMPARE(focus, played_by == u"click" ? static_cast<QWidget *>(tree) : field());
    QTest::keyClick(focus, Qt::Key_Escape);

    QVERIFY(!field()->isVisible());
    QVERIFY(fixture_->number_box()->hasFocus());
    QCOMPARE(field()->text(), QString());
    // The groups are as they were, but for those the playing row is shown in.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // No trace of the search may remain: no hidden row, no background set on a row, no group
        // left open by it.
        QVERIFY(!(*it)->isHidden());
        QVERIFY(!(*it)->data(0, Qt::BackgroundRole).isValid());
        QCOMPARE((*it)->isExpanded(), expanded.contains(*it));
    }
    QCOMPARE(tree->selectedItems(), QList{playing});
    QCOMPARE(tree->currentItem(), playing);
    // Selecting the row is not enough; the tree must also have scrolled to it, with the whole row
    // inside the viewport.
    QVERIFY(tree->viewport()->rect().contains(tree->visualItemRect(playing)));
    QCOMPARE(fixture_->status_label()->text(), caption);
    // Nothing was asked for since: the next request is the next channel's.
    fixture_->enter_number(33);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
}

void TestChannelFind::opens_from_every_control_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    // The platform decides which keys mean Find. Ctrl+F is added if it is not among them, so it is
    // tried everywhere and no row appears twice. Each key gives four rows, one for each control.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Find);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_F)))
        keys << QKeySequence(Qt::CTRL | Qt::Key_F);
    for (const QKeySequence &key : std::as_const(keys))
        for (const char *control : {control_names::kNumberBox, control_names::kPlayButton,
                                    control_names::kChannelTree, control_names::kPageBrowser})
            QTest::addRow("%s from %s", qPrintable(key.toString()), control)
                << QString::fromUtf8(control) << key;
}

void TestChannelFind::opens_from_every_control()
{
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    auto *widget = fixture_->window->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The page browser takes the keys in the widget that shows the page.
    QWidget *taker = widget->focusProxy() ? widget->focusProxy() : widget;
    taker->setFocus();
    // The focus may arrive only after events have run, so the key waits for it.
    QVERIFY(wait_until([taker] { return taker->hasFocus(); }));
    QTest::keySequence(taker, key);
    QVERIFY(field()->isVisible());
    QVERIFY(field()->hasFocus());
    QTest::keyClicks(field(), QStringLiteral("486"));
    QCOMPARE(shown_rows(),
             (QStringList{QStringLiteral("*港澳台"), QStringLiteral("486.凤凰电影")}));
    QTest::keyClick(field(), Qt::Key_Escape);
    // The focus goes back to the control the field was opened from, whichever of the four that
    // was.
    QVERIFY(taker->hasFocus());
}

void TestChannelFind::closed_it_leaves_the_six_controls_alone()
{
    QStringList six_in_view{QString::fromUtf8(control_names::kNumberBox),
                            QString::fromUtf8(control_names::kBottomStrip),
                            QString::fromUtf8(control_names::kChannelTree),
                            QString::fromUtf8(control_names::kPageBrowser)};
    six_in_view.sort();
    QWidget *client = fixture_->window->centralWidget();
    // Inside the place of the open field, which covers x 502 to 727 and y 432 to 455; the same
    // point therefore hits the tree when the field is closed.
    const QPoint foot_of_the_tree(600, 444);
    const QStringList rows_before = shown_rows();
    QCOMPARE(controls_in_view(), six_in_view);
    QCOMPARE(control_at(foot_of_the_tree)->objectName(),
             QString::fromUtf8(control_names::kChannelTree));

    find(QStringLiteral("486"));
    // Open, it lies over the foot of the tree, clear of the number box and the button.
    QCOMPARE(control_at(foot_of_the_tree), field());
    QCOMPARE(field()->geometry(), QRect(502, 432, 226, 24));
    QCOMPARE(field()->placeholderText(), QStringLiteral("查找频道"));
    const QRect field_place = field()->geometry();
    QVERIFY(!field_place.intersects(fixture_->number_box()->geometry()));
    const QPushButton *button = fixture_->play_button();
    // The button is not a direct child of the central widget, so its place is mapped to the
    // coordinates that the field and the number box already use.
    QVERIFY(!field_place.intersects(QRect(button->mapTo(client, QPoint()), button->size())));

    QTest::keyClick(field(), Qt::Key_Escape);
    QCOMPARE(controls_in_view(), six_in_view);
    QCOMPARE(control_at(foot_of_the_tree)->objectName(),
             QString::fromUtf8(control_names::kChannelTree));
    QCOMPARE(shown_rows(), rows_before);
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("请输入频道编号"));
    QCOMPARE(fixture_->status_label()->text(), version_caption());
    // Opening, searching and closing asked the portal for nothing beyond the home page.
    QCOMPARE(fixture_->portal.requested_paths(), QStringList{QStringLiteral("/zantivo/home.htm")});
}

QTEST_MAIN(TestChannelFind)
#include "tst_channel_find.moc"

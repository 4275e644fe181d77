/*
 * Checks the channel tree against the channel directory, and then the link between the tree, the
 * number box, the status line and the page in both directions. Going one way, select(), clicks and
 * arrow keys make a row current and the matching page has to be requested. Going the other way, a
 * typed number, a link or a redirect changes the page, and the row and caption have to follow
 * without a second load. Requests are taken from the portal in order, so an expected next request
 * also proves that the step before it asked for none.
 */
#include "channel_directory.h"
#include "channel_tree.h"
#include "media_session.h"
#include "window_test.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineView>
#include <array>
#include <functional>

class TestChannelTree : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    void holds_every_row_under_its_group();
    void a_channel_row_plays_its_number_data();
    void a_channel_row_plays_its_number();
    void a_group_row_restores_the_prompt_and_keeps_the_page();
    void a_cleared_selection_changes_nothing();
    void one_number_under_two_groups_plays_twice_with_two_captions();
    void a_mouse_click_plays_the_row();
    void a_row_chosen_again_plays_unless_its_page_is_shown();
    void the_status_line_and_the_current_row_follow_the_channel_shown_data();
    void the_status_line_and_the_current_row_follow_the_channel_shown();
    void arrow_keys_play_each_channel_reached();
    void a_click_into_the_box_keeps_the_selection_and_the_page();

private:
    // Goes through the current row, as the keyboard would, without a mouse event. The group is
    // needed because one channel number can stand under several groups.
    void select(const QString &group, const QString &label) const;
};

void TestChannelTree::select(const QString &group, const QString &label) const
{
    QTreeWidgetItem *item = fixture_->tree_row(group, label);
    QVERIFY2(item, qPrintable(label));
    fixture_->channel_tree()->setCurrentItem(item);
}

void TestChannelTree::holds_every_row_under_its_group()
{
    // A pre-order walk meets the rows in list order; each item's depth is its
    // row's level, so each hangs under the nearest group one level up.
    std::size_t position = 0;
    for (QTreeWidgetItemIterator it(fixture_->channel_tree()); *it; ++it, ++position) {
        // Checked before the directory is read, in case the tree holds more rows than it; the
        // count after the loop catches a tree with fewer.
        QVERIFY(position < ChannelDirectory::row_count());
        const ChannelEntry &entry = ChannelDirectory::row(position);
        // Top-level groups are level 1, so 82.蚌埠新闻综合 under *安徽 under *地方台 is level 3.
        int depth = 1;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        QCOMPARE(depth, entry.level);
        // The length is passed along, so the label need not end in a null character.
        QCOMPARE((*it)->text(0),
                 QString::fromUtf8(entry.label.data(), qsizetype(entry.label.size())));
        // An item without a stored number reads as 0, so this also holds the directory to 0 for
        // such a row.
        QCOMPARE((*it)->data(0, kChannelNumberRole).toInt(), entry.number);
        QVERIFY((*it)->icon(0).isNull());
    }
    QCOMPARE(position, ChannelDirectory::row_count());
    QCOMPARE(fixture_->channel_tree()->topLevelItemCount(), 8);
}

void TestChannelTree::a_channel_row_plays_its_number_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("number");
    QTest::newRow("popular") << QStringLiteral("*热门频道") << QStringLiteral("33.CCTV-1综合")
                             << QStringLiteral("33");
    // The blank belongs to the label and must reach both the tree and the caption; trimming it
    // anywhere would fail this row.
    QTest::newRow("trailing blank kept")
        << QStringLiteral("*安徽") << QStringLiteral("82.蚌埠新闻综合 ") << QStringLiteral("82");
    // The apostrophe is not the ASCII one, so the label has to come through as UTF-8.
    QTest::newRow("typographic apostrophe")
        << QStringLiteral("*港澳台") << QStringLiteral("525.I’m TV") << QStringLiteral("525");
    QTest::newRow("radio") << QStringLiteral("*电台广播") << QStringLiteral("732.日本MBS广播")
                           << QStringLiteral("732");
}

void TestChannelTree::a_channel_row_plays_its_number()
{
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(QString, number);
    select(group, label);
    QCOMPARE(fixture_->status_label()->text(), u"正在播放：" % label);
    QCOMPARE(fixture_->number_box()->text(), number);
    QVERIFY(fixture_->next_request_is(u"/live/" % number % u".html"));
    // The title shows that the page was loaded and not merely asked for.
    QVERIFY(fixture_->shows_title(u"直播 " % number));
}

// A group has no channel to play: the prompt returns to the number box and the status line goes
// empty, but the page loaded before stays.
void TestChannelTree::a_group_row_restores_the_prompt_and_keeps_the_page()
{
    select(QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    for (const QString &group : {QStringLiteral("*热门频道"), QStringLiteral("*安徽")}) {
        // The recursive flag is needed for *安徽, which lies inside another group. Finding exactly
        // one item is what allows the first to be taken below.
        const QList<QTreeWidgetItem *> found =
            fixture_->channel_tree()->findItems(group, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        fixture_->channel_tree()->setCurrentItem(found.constFirst());
        QCOMPARE(fixture_->number_box()->text(), QStringLiteral("请输入频道编号"));
        QCOMPARE(fixture_->status_label()->text(), QString());
    }
    // Holds for both groups at once, as it is read after the loop.
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/live/33.html"));
    // The next request is the next channel's: the groups asked for nothing.
    select(QStringLiteral("*热门频道"), QStringLiteral("104.湖南卫视"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/104.html")));
}

// Clearing the selection is a selection change with no row in it, and must not be taken for a
// group or for a channel to play.
void TestChannelTree::a_cleared_selection_changes_nothing()
{
    select(QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    fixture_->channel_tree()->clearSelection();
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("33"));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：33.CCTV-1综合"));
    select(QStringLiteral("*热门频道"), QStringLiteral("104.湖南卫视"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/104.html")));
}

// The two rows share number 1 but are different rows, so choosing the second one loads the same
// page again and changes the caption. Each check takes one of the two requests.
void TestChannelTree::one_number_under_two_groups_plays_twice_with_two_captions()
{
    select(QStringLiteral("*体育频道"), QStringLiteral("1.CCTV5"));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：1.CCTV5"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
    select(QStringLiteral("*中央台"), QStringLiteral("1.CCTV-5"));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：1.CCTV-5"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
}

void TestChannelTree::a_mouse_click_plays_the_row()
{
    QTreeWidget *tree = fixture_->channel_tree();
    QTreeWidgetItem *item =
        fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("484.凤凰卫视"));
    QVERIFY(item);
    // The click goes to the viewport because visualItemRect() is given in its coordinates; a row
    // in a closed group would have no rectangle to click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：484.凤凰卫视"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/484.html")));
}

// What counts is the page shown, not the row chosen last: with another page showing, the same row
// plays again; with its own page showing, it does not.
void TestChannelTree::a_row_chosen_again_plays_unless_its_page_is_shown()
{
    QTreeWidget *tree = fixture_->channel_tree();
    QTreeWidgetItem *item =
        fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育"));
    QVERIFY(item);
    // The rectangle is worked out on every click, as the tree may have scrolled since the last
    // one.
    const auto click = [tree, item] {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    };
    select(QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));

    // A typed number plays a channel that no row carries: no row is current,
    // and a click on the row, or the media panel's next, plays it again.
    const std::array<std::function<void()>, 2> choose_again{
        click, [this] { fixture_->window->media_session()->next(); }};
    for (const auto &choose : choose_again) {
        QVERIFY(fixture_->play(9999));
        QVERIFY(!item->isSelected());
        // Without a current row, choosing the old one is a real change again and so can play it.
        QCOMPARE(tree->currentItem(), nullptr);
        choose();
        QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
        QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：1.CCTV-5体育"));
    }

    // Its page shown, a click on the row, or Enter on it, loads nothing again.
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 1")));
    // Counted once the title is there, so that the request for the page itself is already
    // included.
    const qsizetype requests = fixture_->portal.requested_paths().size();
    click();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    // A request would go out only as events run, so it is given time to appear before the count is
    // compared.
    keep_running(300);
    QCOMPARE(fixture_->portal.requested_paths().size(), requests);
}

// "way" is a small command: "type" with a number, "link" with a path, or "home" alone. "page" is
// the address the window ends on, which may differ from the one asked for.
void TestChannelTree::the_status_line_and_the_current_row_follow_the_channel_shown_data()
{
    QTest::addColumn<LiveExtra>("live_pages");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("row"); // under 热门频道; none if empty
    const QString popular_104 = QStringLiteral("104.湖南卫视");
    QTest::newRow("a typed number")
        << LiveExtra::None << QStringLiteral("type 104") << QStringLiteral("/live/104.html")
        << QString(u"正在播放：" % popular_104) << popular_104;
    // No label exists for 9999, so the caption falls back to the bare number and no row is
    // current.
    QTest::newRow("a typed number that no row carries")
        << LiveExtra::None << QStringLiteral("type 9999") << QStringLiteral("/live/9999.html")
        << QStringLiteral("正在播放：9999") << QString();
    QTest::newRow("a link in the page")
        << LiveExtra::None << QStringLiteral("link /live/44.html")
        << QStringLiteral("/live/44.html") << QStringLiteral("正在播放：44.CCTV-新闻")
        << QStringLiteral("44.CCTV-新闻");
    QTest::newRow("a link in the page to the portal's other page")
        << LiveExtra::None << QStringLiteral("link /zantivo/home.htm")
        << QStringLiteral("/zantivo/home.htm") << QString() << QString();
    QTest::newRow("home") << LiveExtra::None << QStringLiteral("home")
                          << QStringLiteral("/zantivo/home.htm") << QString() << QString();
    // The portal answers /live/44.html by sending the browser on to /player/44.html, and the
    // window must still know it as channel 44.
    QTest::newRow("a typed number the portal sends on to a player's page")
        << LiveExtra::StreamRedirected << QStringLiteral("type 44")
        << QStringLiteral("/player/44.html") << QStringLiteral("正在播放：44.CCTV-新闻")
        << QStringLiteral("44.CCTV-新闻");
}

// However the page shown comes to play a channel, or none, the status line
// names it and its row is current, without loading it again.
void TestChannelTree::the_status_line_and_the_current_row_follow_the_channel_shown()
{
    QFETCH(LiveExtra, live_pages);
    QFETCH(QString, way);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QString, row);
    // Set before the first channel is chosen, because it changes where 33 ends up as well:
    // /player/33.html instead of /live/33.html.
    fixture_->portal.set_live_extra(live_pages);
    QTreeWidget *tree = fixture_->channel_tree();
    select(QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合"));
    const QString first_page = live_pages == LiveExtra::None ? QStringLiteral("/live/33.html")
                                                             : QStringLiteral("/player/33.html");
    // Waits until the first page has loaded, so that none of its requests fall into the part
    // counted from here on.
    QVERIFY(fixture_->got_beacon(u"/beacon/loaded" % first_page));
    const qsizetype asked_before = fixture_->portal.requested_paths().size();
    const QString loaded = u"/beacon/loaded" % page;
    // A count, not a mere presence, is compared: the home page was loaded when the window opened,
    // so its beacon may already be in the list.
    const qsizetype loaded_before = fixture_->portal.beacons().count(loaded);

    const QStringList words = way.split(u' ');
    if (words[0] == u"type")
        fixture_->enter_number(words[1].toInt());
    else if (words[0] == u"link")
        fixture_->run_script(u"location.href = '" % words[1] % u"'");
    else
        fixture_->window->findChild<QAction *>(QStringLiteral("go_home"))->trigger();
    QVERIFY(wait_until([&] { return fixture_->portal.beacons().count(loaded) > loaded_before; }));
    // Once the engine has told the page's load to have ended, as it ended.
    QTreeWidgetItem *const current =
        row.isEmpty() ? nullptr : fixture_->tree_row(QStringLiteral("*热门频道"), row);
    // The result is left unchecked: if the time runs out, the comparisons below fail and show the
    // values that differ.
    wait_until([&] {
        return fixture_->status_label()->text() == caption && tree->currentItem() == current;
    });

    QCOMPARE(fixture_->status_label()->text(), caption);
    QCOMPARE(tree->currentItem(), current);
    // The current row must be the selected one too, and without a current row nothing may stay
    // selected.
    QCOMPARE(tree->selectedItems(), current ? QList{current} : QList<QTreeWidgetItem *>());
    // Nothing was loaded again for it.
    QCOMPARE(fixture_->portal.requested_paths().sliced(asked_before).filter(page).size(), 1);
}

// The rows stand in the order 33, 1, 44, so two steps down and one up ask for 1, 44 and 1 again.
// The last request shows that a channel already visited is loaded anew when another page has been
// shown since.
void TestChannelTree::arrow_keys_play_each_channel_reached()
{
    QTreeWidget *tree = fixture_->channel_tree();
    select(QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：1.CCTV-5体育"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
    QTest::keyClick(tree, Qt::Key_Down);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/44.html")));
    QTest::keyClick(tree, Qt::Key_Up);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
}

// The click empties the box for typing, and this must not be taken as a change of channel.
void TestChannelTree::a_click_into_the_box_keeps_the_selection_and_the_page()
{
    select(QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 33")));
    QTest::mouseClick(fixture_->number_box(), Qt::LeftButton);
    QCOMPARE(fixture_->number_box()->text(), QString());
    QCOMPARE(fixture_->channel_tree()->currentItem()->text(0), QStringLiteral("33.CCTV-1综合"));
    QVERIFY(fixture_->channel_tree()->currentItem()->isSelected());
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/live/33.html"));
    // The home page and channel 33; the click added no request.
    QCOMPARE(fixture_->portal.requested_paths().size(), 2);
}

QTEST_MAIN(TestChannelTree)
#include "tst_channel_tree.moc"

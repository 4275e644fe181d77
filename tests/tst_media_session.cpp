#include "channel_banner.h"
#include "channel_recall.h"
#include "media_session.h"
#include "page_media.h"
#include "pause_sign.h"
#include "window_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A row of the tree: its group (the row's parent) and its label.
struct Row
{
    QString group;
    QString label;
};

const Row kFirstRow{QStringLiteral("*热门频道"), QStringLiteral("33.CCTV-1综合")};
const Row kLastRow{QStringLiteral("*电台广播"), QStringLiteral("732.日本MBS广播")};

QString number_of(const QString &label)
{
    return label.section(u'.', 0, 0);
}

// How often a widget has been shown.
class ShowCount : public QObject
{
public:
    explicit ShowCount(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(LiveExtra)

class TestMediaSession : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        WindowTest::init();
        session_ = fixture_ ? fixture_->window->media_session() : nullptr;
        QVERIFY(session_);
        // Each channel shown counts as watched, for the channel before.
        recall()->set_watched_after(std::chrono::milliseconds(0));
    }

    void the_title_names_the_channel_playing_data();
    void the_title_names_the_channel_playing();
    void next_and_previous_select_the_neighbouring_channel_row_data();
    void next_and_previous_select_the_neighbouring_channel_row();
    void the_status_follows_the_page_media();
    void the_channel_is_the_live_page_shown();
    void a_live_page_sent_on_is_still_its_channel();
    void full_screen_names_each_channel_changed_to_and_shows_a_pause();
    void media_keys_work_while_the_page_has_the_focus_data();
    void media_keys_work_while_the_page_has_the_focus();
    void a_page_can_neither_reach_nor_fool_the_watch();
    void media_out_of_the_watch_s_sight_pause_and_play_data();
    void media_out_of_the_watch_s_sight_pause_and_play();
    void a_page_that_flips_its_media_is_told_once_they_stand();
    void pages_that_bounce_between_two_live_pages_are_told_once_one_stands();
    void a_live_page_of_a_longer_number_than_a_channel_s_plays_none();
    void two_presses_of_play_pause_end_where_they_began();

private:
    ChannelRecall *recall() const { return fixture_->window->findChild<ChannelRecall *>(); }
    bool title_becomes(const QString &title) const;
    QTreeWidgetItem *row(const Row &wanted) const;
    bool status_becomes(MediaSession::Status status) const;
    // Plays the first row of the tree and waits until its video plays.
    bool first_row_plays();
    // Waits until the watch on the page's media has heard that they play (the
    // session tells the desktop of it a moment later).
    bool media_plays() const;

    MediaSession *session_ = nullptr;
};

QTreeWidgetItem *TestMediaSession::row(const Row &wanted) const
{
    return fixture_->tree_row(wanted.group, wanted.label);
}

bool TestMediaSession::status_becomes(MediaSession::Status status) const
{
    if (wait_until([this, status] { return session_->status() == status; }))
        return true;
    qWarning("the status is %d, not %d", int(session_->status()), int(status));
    return false;
}

bool TestMediaSession::title_becomes(const QString &title) const
{
    if (wait_until([this, &title] { return session_->title() == title; }))
        return true;
    qWarning("the title is %s, not %s", qPrintable(session_->title().left(40)), qPrintable(title));
    return false;
}

bool TestMediaSession::media_plays() const
{
    const auto *media = fixture_->window->findChild<PageMedia *>();
    return wait_until([media] { return media->state() == PageMedia::State::Playing; });
}

bool TestMediaSession::first_row_plays()
{
    fixture_->channel_tree()->setCurrentItem(row(kFirstRow));
    return fixture_->next_request_is(QStringLiteral("/live/33.html")) &&
           fixture_->got_beacon(QStringLiteral("/beacon/playing/live/33.html")) &&
           status_becomes(MediaSession::Status::Playing);
}

void TestMediaSession::the_title_names_the_channel_playing_data()
{
    QTest::addColumn<Row>("selected"); // no group: the number is typed instead
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");

    QTest::newRow("a selected row")
        << Row{QStringLiteral("*热门频道"), QStringLiteral("104.湖南卫视")}
        << QStringLiteral("104.湖南卫视") << QStringLiteral("104");
    // Number 1 also has the second row, 1.CCTV-5体育: the row chosen is named.
    QTest::newRow("a row whose number an earlier row has")
        << Row{QStringLiteral("*体育频道"), QStringLiteral("1.CCTV5")} << QStringLiteral("1.CCTV5")
        << QStringLiteral("1");
    QTest::newRow("a typed number: its first row")
        << Row{{}, QStringLiteral("1")} << QStringLiteral("1.CCTV-5体育") << QStringLiteral("1");
    QTest::newRow("a typed number that no row has")
        << Row{{}, QStringLiteral("8888")} << QStringLiteral("频道 8888") << QStringLiteral("8888");
}

void TestMediaSession::the_title_names_the_channel_playing()
{
    QFETCH(Row, selected);
    QFETCH(QString, title);
    QFETCH(QString, number);

    QVERIFY(session_->title().isEmpty());
    QVERIFY(session_->channel_number().isEmpty());
    QSignalSpy changes(session_, &MediaSession::channel_changed);
    if (selected.group.isEmpty()) {
        fixture_->enter_number(selected.label.toInt());
    } else {
        QTreeWidgetItem *item = row(selected);
        QVERIFY(item);
        fixture_->channel_tree()->setCurrentItem(item);
    }
    QVERIFY(title_becomes(title));
    QCOMPARE(session_->channel_number(), number);
    QCOMPARE(changes.size(), 1);
}

void TestMediaSession::next_and_previous_select_the_neighbouring_channel_row_data()
{
    QTest::addColumn<Row>("from"); // no label: nothing has played yet
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Row>("to");

    const Row sports_first{QStringLiteral("*体育频道"), QStringLiteral("1.CCTV5")};
    const Row popular_last{QStringLiteral("*热门频道"), QStringLiteral("104.湖南卫视")};
    QTest::newRow("next") << kFirstRow << true
                          << Row{QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育")};
    QTest::newRow("next past a group row") << popular_last << true << sports_first;
    QTest::newRow("previous past a group row") << sports_first << false << popular_last;
    QTest::newRow("next between provinces")
        << Row{QStringLiteral("*北京"), QStringLiteral("103.北京土木地方台")} << true
        << Row{QStringLiteral("*湖南"), QStringLiteral("104.湖南卫视")};
    QTest::newRow("next from the last row") << kLastRow << true << kFirstRow;
    QTest::newRow("previous from the first row") << kFirstRow << false << kLastRow;
    QTest::newRow("next before anything played") << Row{} << true << kFirstRow;
    QTest::newRow("previous before anything played") << Row{} << false << kLastRow;
    // From the first row of the number, here the last of its group.
    QTest::newRow("next from a typed number")
        << Row{{}, QStringLiteral("104")} << true << sports_first;
    // From a number that no row carries, to the nearest number's first row.
    QTest::newRow("next from a number between rows")
        << Row{{}, QStringLiteral("69")} << true
        << Row{QStringLiteral("*中央台"), QStringLiteral("70.法律服务")};
    QTest::newRow("previous from a number between rows")
        << Row{{}, QStringLiteral("69")} << false
        << Row{QStringLiteral("*中央台"), QStringLiteral("68.读书频道")};
    QTest::newRow("next from a number above every row")
        << Row{{}, QStringLiteral("9999")} << true
        << Row{QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育")};
    QTest::newRow("previous from a number above every row")
        << Row{{}, QStringLiteral("9999")} << false
        << Row{QStringLiteral("*体育频道"), QStringLiteral("886.Sitv劲爆足球")};
}

void TestMediaSession::next_and_previous_select_the_neighbouring_channel_row()
{
    QFETCH(Row, from);
    QFETCH(bool, forward);
    QFETCH(Row, to);

    if (!from.group.isEmpty()) {
        QTreeWidgetItem *item = row(from);
        QVERIFY(item);
        fixture_->channel_tree()->setCurrentItem(item);
        QVERIFY(fixture_->next_request_is(u"/live/" % number_of(from.label) % u".html"));
    } else if (!from.label.isEmpty()) {
        QVERIFY(fixture_->play(from.label.toInt()));
    }

    if (forward)
        session_->next();
    else
        session_->previous();

    QTreeWidgetItem *expected = row(to);
    QVERIFY(expected);
    QCOMPARE(fixture_->channel_tree()->selectedItems(), QList<QTreeWidgetItem *>{expected});
    QCOMPARE(fixture_->status_label()->text(), u"正在播放：" % to.label);
    QCOMPARE(fixture_->number_box()->text(), number_of(to.label));
    QVERIFY(fixture_->next_request_is(u"/live/" % number_of(to.label) % u".html"));
    QVERIFY(title_becomes(to.label));
}

void TestMediaSession::the_status_follows_the_page_media()
{
    QCOMPARE(session_->status(), MediaSession::Status::Stopped);
    QVERIFY(first_row_plays());

    session_->pause();
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/paused/live/33.html")));
    QCOMPARE(fixture_->run_script(QStringLiteral("player.paused")), QVariant(true));
    session_->play();
    QVERIFY(status_becomes(MediaSession::Status::Playing));
    QCOMPARE(fixture_->run_script(QStringLiteral("player.paused")), QVariant(false));
    session_->play_pause();
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    session_->play_pause();
    QVERIFY(status_becomes(MediaSession::Status::Playing));
    session_->stop();
    QVERIFY(status_becomes(MediaSession::Status::Stopped));
    QCOMPARE(fixture_->run_script(QStringLiteral("player.paused")), QVariant(true));
    session_->play();
    QVERIFY(status_becomes(MediaSession::Status::Playing));

    // The home page has no media.
    QTest::keyClick(fixture_->window.get(), Qt::Key_F6);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/zantivo/home.htm")));
    QVERIFY(status_becomes(MediaSession::Status::Stopped));
}

void TestMediaSession::the_channel_is_the_live_page_shown()
{
    fixture_->channel_tree()->setCurrentItem(
        fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("44.CCTV-新闻")));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/44.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 44")));

    // The home page plays no channel.
    QTest::keyClick(fixture_->window.get(), Qt::Key_F6);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/zantivo/home.htm")));
    QVERIFY(wait_until([this] { return session_->channel_number().isEmpty(); }));
    QVERIFY(session_->title().isEmpty());

    // A link in the page plays its channel, under the name of its first row,
    // which the status line says too; the number box keeps what the viewer chose.
    QVERIFY(fixture_->shows_title(QStringLiteral("演示门户")));
    fixture_->run_script(
        QStringLiteral("document.querySelector('a[href=\"/live/33.html\"]').click()"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QVERIFY(wait_until([this] { return session_->channel_number() == u"33"; }));
    QCOMPARE(session_->title(), QStringLiteral("33.CCTV-1综合"));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：33.CCTV-1综合"));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("44"));

    // The channel before it is the one before the home page, and next goes on
    // from the channel shown.
    QTest::keyClick(fixture_->window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/44.html")));
    QVERIFY(wait_until([this] { return session_->channel_number() == u"44"; }));
    QTest::keyClick(fixture_->window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    session_->next();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
    QVERIFY(title_becomes(QStringLiteral("1.CCTV-5体育")));
}

// The portal answers the live page with a redirect to a player's page: that
// page plays the channel, and next goes on from it.
void TestMediaSession::a_live_page_sent_on_is_still_its_channel()
{
    fixture_->portal.set_live_extra(LiveExtra::StreamRedirected);
    fixture_->enter_number(44);
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/loaded/player/44.html")));
    QVERIFY(title_becomes(QStringLiteral("44.CCTV-新闻")));
    QCOMPARE(session_->channel_number(), QStringLiteral("44"));
    session_->next();
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/loaded/player/512.html")));
    QVERIFY(title_becomes(QStringLiteral("512.中天新闻")));
}

void TestMediaSession::full_screen_names_each_channel_changed_to_and_shows_a_pause()
{
    auto *banner = fixture_->window->findChild<ChannelBanner *>();
    auto *pause_sign = fixture_->window->findChild<PauseSign *>();
    QVERIFY(banner && pause_sign);
    banner->set_shown_for(std::chrono::milliseconds(300));
    QWebEngineView *view = fixture_->page_browser();

    QVERIFY(fixture_->play(33));
    QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
    QVERIFY(wait_until([view] { return view->isFullScreen(); }));
    session_->next();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text(), QStringLiteral("1  CCTV-5体育"));
    QVERIFY(wait_until([banner] { return !banner->isVisible(); }));
    QTest::keyClick(view->focusProxy(), Qt::Key_Backspace);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QCOMPARE(banner->text(), QStringLiteral("33  CCTV-1综合"));
    QVERIFY(banner->isVisible());

    QVERIFY(media_plays());
    session_->pause();
    QVERIFY(wait_until([pause_sign] { return pause_sign->isVisible(); }));
    QCOMPARE(pause_sign->text(), QStringLiteral("暂停"));
    session_->play();
    QVERIFY(wait_until([pause_sign] { return !pause_sign->isVisible(); }));

    // In the window the status line names the channel, and a pause shows as
    // in full screen.
    QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
    QVERIFY(wait_until([view] { return !view->isWindow(); }));
    session_->next();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/1.html")));
    QVERIFY(media_plays());
    session_->pause();
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    QVERIFY(!banner->isVisible());
    QVERIFY(pause_sign->isVisible());
}

void TestMediaSession::media_keys_work_while_the_page_has_the_focus_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("plays"); // the page then asked for, if any
    QTest::addColumn<int>("status");

    const int playing = int(MediaSession::Status::Playing);
    const int paused = int(MediaSession::Status::Paused);
    QTest::newRow("next") << Qt::Key_MediaNext << QStringLiteral("/live/1.html") << playing;
    QTest::newRow("previous") << Qt::Key_MediaPrevious << QStringLiteral("/live/732.html")
                              << playing;
    // A keyboard's one play and pause key sends "play".
    QTest::newRow("play") << Qt::Key_MediaPlay << QString() << paused;
    QTest::newRow("play or pause") << Qt::Key_MediaTogglePlayPause << QString() << paused;
    QTest::newRow("pause") << Qt::Key_MediaPause << QString() << paused;
    QTest::newRow("stop") << Qt::Key_MediaStop << QString() << int(MediaSession::Status::Stopped);
}

void TestMediaSession::media_keys_work_while_the_page_has_the_focus()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, plays);
    QFETCH(int, status);

    QVERIFY(first_row_plays());
    fixture_->page_browser()->setFocus();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY(fixture_->page_browser()->isAncestorOf(focused));

    // Media keys type no text; QTest knows no text for some of them either.
    QTest::sendKeyEvent(QTest::Click, focused, key, '\0', Qt::NoModifier);
    if (!plays.isEmpty())
        QVERIFY(fixture_->next_request_is(plays));
    QVERIFY(status_becomes(MediaSession::Status(status)));
}

void TestMediaSession::a_page_can_neither_reach_nor_fool_the_watch()
{
    QVERIFY(first_row_plays());
    // What the page's scripts make of the media elements' own state, or the
    // events they send, is their own.
    fixture_->run_script(QStringLiteral(
        "Object.defineProperty(HTMLMediaElement.prototype, 'paused', {get: () => true});"
        "player.dispatchEvent(new Event('pause')); true"));
    QCOMPARE(fixture_->run_script(QStringLiteral("player.paused")), QVariant(true));
    keep_running(500);
    QCOMPARE(session_->status(), MediaSession::Status::Playing);

    // Nor can they read the mark of the watch's reports, or write one: the home
    // page has no media, whatever it writes to its console.
    QTest::keyClick(fixture_->window.get(), Qt::Key_F6);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/zantivo/home.htm")));
    QVERIFY(status_becomes(MediaSession::Status::Stopped));
    QCOMPARE(fixture_->run_script(QStringLiteral("typeof said")),
             QVariant(QStringLiteral("undefined")));
    fixture_->run_script(QStringLiteral("console.log('media playing'); true"));
    keep_running(500);
    QCOMPARE(session_->status(), MediaSession::Status::Stopped);
}

void TestMediaSession::media_out_of_the_watch_s_sight_pause_and_play_data()
{
    QTest::addColumn<LiveExtra>("kind");
    // A script in the page that tells whether its medium stands, where the
    // page's own scripts can reach it.
    QTest::addColumn<QString>("stands");

    QTest::newRow("a player in a frame of the same site")
        << LiveExtra::FramedPlayer
        << QStringLiteral("document.querySelector('iframe').contentDocument"
                          ".querySelector('video').paused");
    QTest::newRow("a player in a closed shadow root") << LiveExtra::ShadowedPlayer << QString();
    QTest::newRow("an Audio() in no document") << LiveExtra::DetachedAudio << QString();
    QTest::newRow("the Web Audio API") << LiveExtra::WebAudio << QString();
    QTest::newRow("a page that plays again when paused") << LiveExtra::PlaysOnPause << QString();
}

// The page sounds; the viewer's pause leaves it silent and paused, whatever the
// page does, until the viewer plays it or asks for another channel.
void TestMediaSession::media_out_of_the_watch_s_sight_pause_and_play()
{
    QFETCH(LiveExtra, kind);
    QFETCH(QString, stands);

    QWebEnginePage *page = fixture_->page_browser()->page();
    const auto sounds = [page] { return page->recentlyAudible() && !page->isAudioMuted(); };
    const auto silent = [page] { return !page->recentlyAudible() || page->isAudioMuted(); };
    fixture_->portal.set_live_extra(kind);
    QVERIFY(fixture_->play(33));
    QVERIFY(wait_until(sounds));
    QVERIFY(status_becomes(MediaSession::Status::Playing));

    session_->pause();
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    QVERIFY(wait_until(silent));
    if (!stands.isEmpty())
        QCOMPARE(fixture_->run_script(stands), QVariant(true));
    keep_running(1000);
    QVERIFY(silent());
    QCOMPARE(session_->status(), MediaSession::Status::Paused);

    session_->play();
    QVERIFY(status_becomes(MediaSession::Status::Playing));
    QVERIFY(wait_until(sounds));
    if (!stands.isEmpty())
        QCOMPARE(fixture_->run_script(stands), QVariant(false));

    session_->play_pause();
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    QVERIFY(wait_until(silent));
    QVERIFY(fixture_->play(1));
    QVERIFY(wait_until(sounds));
    QVERIFY(status_becomes(MediaSession::Status::Playing));
}

// A page that flips its player between playing and paused as fast as it can
// has none of its flips told, only the status its media then keep; over the
// full screen the pause sign shows as the pause is told.
void TestMediaSession::a_page_that_flips_its_media_is_told_once_they_stand()
{
    auto *pause_sign = fixture_->window->findChild<PauseSign *>();
    QVERIFY(pause_sign);
    const auto *signs = new ShowCount(pause_sign);
    QWebEngineView *view = fixture_->page_browser();
    session_->set_hold(std::chrono::milliseconds(100));
    fixture_->portal.set_live_extra(LiveExtra::FlipsPlayAndPause);
    QSignalSpy told(session_, &MediaSession::status_changed);
    QVERIFY(fixture_->play(33));
    QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
    QVERIFY(wait_until([view] { return view->isFullScreen(); }));
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/flipped/live/33.html")));
    QVERIFY(status_becomes(MediaSession::Status::Paused));
    QVERIFY(wait_until([pause_sign] { return pause_sign->isVisible(); }));
    const qsizetype pauses =
        fixture_->portal.beacons().count(QStringLiteral("/beacon/paused/live/33.html"));
    QVERIFY2(pauses > 20, qPrintable(QString::number(pauses)));
    // Playing, as the player starts, and paused at the end; on a busy machine,
    // where the page flips more slowly than the hold, a few more, but never
    // one for each flip.
    QVERIFY2(told.size() <= pauses / 4,
             qPrintable(QStringLiteral("%1 told of %2 pauses").arg(told.size()).arg(pauses)));
    QVERIFY2(signs->shows <= told.size(),
             qPrintable(QStringLiteral("the sign shown %1 times").arg(signs->shows)));
}

// Pages that send the browser from one live page to the other as soon as each
// has loaded have their channels told a few times at most, and leave the
// channel before as it was.
void TestMediaSession::pages_that_bounce_between_two_live_pages_are_told_once_one_stands()
{
    recall()->set_watched_after(std::chrono::milliseconds(1500));
    fixture_->portal.set_live_extra(LiveExtra::Bounces);
    QVERIFY(fixture_->play(33));
    QVERIFY(title_becomes(QStringLiteral("33.CCTV-1综合")));
    keep_running(1600);

    QSignalSpy told(session_, &MediaSession::channel_changed);
    QStringList bouncing;
    for (const int number : kBouncingChannels)
        bouncing << u"/beacon/loaded/live/" % QString::number(number) % u".html";
    const auto bounces = [this, &bouncing] {
        const QStringList beacons = fixture_->portal.beacons();
        return std::count_if(beacons.cbegin(), beacons.cend(), [&bouncing](const QString &beacon) {
            return bouncing.contains(beacon);
        });
    };
    fixture_->enter_number(kBouncingChannels[0]);
    QVERIFY(wait_until([&bounces] { return bounces() >= 30; }));
    // On a busy machine a page may stay past the hold now and then, but never
    // is each told.
    QVERIFY2(told.size() <= bounces() / 4,
             qPrintable(QStringLiteral("%1 told of %2 pages").arg(told.size()).arg(bounces())));

    const qsizetype asked = fixture_->portal.requested_paths().size();
    QTest::keyClick(fixture_->window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(wait_until([this, asked] {
        return fixture_->portal.requested_paths().sliced(asked).contains(u"/live/33.html");
    }));
    QVERIFY(title_becomes(QStringLiteral("33.CCTV-1综合")));
}

// A page that goes on to the live page of a number with more digits than a
// channel number has goes on to no channel.
void TestMediaSession::a_live_page_of_a_longer_number_than_a_channel_s_plays_none()
{
    QVERIFY(fixture_->play(33));
    QVERIFY(title_becomes(QStringLiteral("33.CCTV-1综合")));
    const QString longer(60000, u'8');
    fixture_->run_script(u"location.href = '/live/" % longer % u".html'");
    QVERIFY(fixture_->next_request_is(u"/live/" % longer % u".html"));
    QVERIFY(fixture_->got_beacon(u"/beacon/loaded/live/" % longer % u".html"));
    QVERIFY(title_becomes(QString()));
    QVERIFY(session_->channel_number().isEmpty());
}

// Play/pause pressed twice, the second time before the desktop is told of the
// first, ends as it began.
void TestMediaSession::two_presses_of_play_pause_end_where_they_began()
{
    constexpr int kHold = 600;
    session_->set_hold(std::chrono::milliseconds(kHold));
    QVERIFY(first_row_plays());
    const QString paused = QStringLiteral("/beacon/paused/live/33.html");
    for (int round = 1; round <= 3; ++round) {
        const qsizetype pauses = fixture_->portal.beacons().count(paused);
        session_->play_pause();
        QVERIFY(wait_until(
            [this, &paused, pauses] { return fixture_->portal.beacons().count(paused) > pauses; }));
        session_->play_pause();
        keep_running(kHold + 200);
        QCOMPARE(session_->status(), MediaSession::Status::Playing);
        QCOMPARE(fixture_->run_script(QStringLiteral("player.paused")), QVariant(false));
    }
}

QTEST_MAIN(TestMediaSession)
#include "tst_media_session.moc"

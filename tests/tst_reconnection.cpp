#include "control_names.h"
#include "media_session.h"
#include "outage_screen.h"
#include "stall_watch.h"
#include "window_test.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// The watch's own schedule, shortened; a player still starts, and moves on,
// in its own time.
constexpr StallWatch::Schedule kQuickSchedule{
    .look_every = 200ms,
    .still_for = 2s,
    .start_within = 15s,
    .retry_pauses = {250ms, 500ms, 1s, 2s},
};

} // namespace

Q_DECLARE_METATYPE(StallWatch::Schedule)

// A channel whose stream stops, whose portal answers 404 or whose portal is
// gone for a while comes back by itself, and only that channel; the viewer's
// own choice wins over the retries at once.
class TestReconnection : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void a_stopped_channel_plays_again_by_itself_data();
    void a_stopped_channel_plays_again_by_itself();
    void the_pauses_grow_until_the_channel_plays_data();
    void the_pauses_grow_until_the_channel_plays();
    void a_stall_the_player_gets_over_is_not_reloaded();
    void a_playing_channel_is_not_reloaded_data();
    void a_playing_channel_is_not_reloaded();
    void a_player_the_page_adds_later_is_watched_data();
    void a_player_the_page_adds_later_is_watched();
    void the_watch_follows_the_channel_s_page_to_its_addresses_data();
    void the_watch_follows_the_channel_s_page_to_its_addresses();
    void what_the_viewer_asks_for_while_reconnecting_wins_data();
    void what_the_viewer_asks_for_while_reconnecting_wins();
    void a_reload_or_the_network_back_is_the_next_try_data();
    void a_reload_or_the_network_back_is_the_next_try();
    void a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone_data();
    void a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone();

private:
    enum class Fault
    {
        SegmentsStop,
        NotFound,
        PortalGone,
        PlayerFails,
    };
    void break_stream(Fault fault);
    void mend_stream(Fault fault);
    bool plays_stream_of(int number, qsizetype first_frames = 1) const;
    bool plays_33_with_retries_held_off();
    qsizetype first_frames_of(int number) const;
    bool plays_page(const QString &page, qsizetype first_frames = 1) const;
    QStringList pages_asked_for() const;
    OutageScreen *notice() const;
    QStringList notice_texts() const;
    void trigger(const char *command) const;
    StallWatch *stall_watch() const;
};

void TestReconnection::init()
{
    WindowTest::init();
    stall_watch()->set_schedule(kQuickSchedule);
}

void TestReconnection::break_stream(Fault fault)
{
    switch (fault) {
    case Fault::SegmentsStop:
        fixture_->portal.set_stream_answer(LoopbackPortal::StreamAnswer::Stopped);
        break;
    case Fault::NotFound:
        fixture_->portal.set_stream_answer(LoopbackPortal::StreamAnswer::Missing);
        break;
    case Fault::PortalGone:
        fixture_->portal.close();
        break;
    case Fault::PlayerFails:
        // Once it has played, as a page's player that stops on a failure.
        fixture_->run_script(QStringLiteral("player.pause(); player.src = '/media/missing.webm'"));
        break;
    }
}

void TestReconnection::mend_stream(Fault fault)
{
    if (fault == Fault::PortalGone)
        QVERIFY(fixture_->portal.listen());
    fixture_->portal.set_stream_answer(LoopbackPortal::StreamAnswer::Flowing);
}

qsizetype TestReconnection::first_frames_of(int number) const
{
    return fixture_->portal.beacons().count(u"/beacon/first-frame/live/" % QString::number(number) %
                                            u".html");
}

bool TestReconnection::plays_stream_of(int number, qsizetype first_frames) const
{
    return plays_page(u"/live/" % QString::number(number) % u".html", first_frames);
}

bool TestReconnection::plays_page(const QString &page, qsizetype first_frames) const
{
    return wait_until(
        [&] {
            return fixture_->portal.beacons().count(u"/beacon/first-frame" % page) >= first_frames;
        },
        120000);
}

// 33 plays its stream, on a schedule whose retries come too late to be seen.
bool TestReconnection::plays_33_with_retries_held_off()
{
    StallWatch::Schedule schedule = kQuickSchedule;
    schedule.retry_pauses = {5min, 5min, 5min, 5min};
    stall_watch()->set_schedule(schedule);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    return fixture_->play(33) && plays_stream_of(33);
}

// The pages that the portal was asked for, in turn, without what they load.
QStringList TestReconnection::pages_asked_for() const
{
    static const QRegularExpression page(QStringLiteral("\\.html?$"));
    return fixture_->portal.requested_paths().filter(page);
}

OutageScreen *TestReconnection::notice() const
{
    return fixture_->window->findChild<OutageScreen *>(
        QString::fromUtf8(control_names::kOutageScreen));
}

QStringList TestReconnection::notice_texts() const
{
    QStringList texts;
    for (const QLabel *label : notice()->findChildren<QLabel *>())
        if (label->isVisibleTo(notice()))
            texts << label->text();
    return texts;
}

void TestReconnection::trigger(const char *command) const
{
    fixture_->window->findChild<QAction *>(QString::fromUtf8(command))->trigger();
}

StallWatch *TestReconnection::stall_watch() const
{
    return fixture_->window->findChild<StallWatch *>();
}

void TestReconnection::a_stopped_channel_plays_again_by_itself_data()
{
    QTest::addColumn<LiveExtra>("live_page");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("full_screen");
    QTest::addColumn<int>("loads_while_down");
    QTest::newRow("the segments stop coming")
        << LiveExtra::Stream << Fault::SegmentsStop << false << 2;
    QTest::newRow("the stream answers 404, full screen")
        << LiveExtra::Stream << Fault::NotFound << true << 2;
    QTest::newRow("the portal is gone") << LiveExtra::Stream << Fault::PortalGone << false << 2;
    // The page loaded again plays.
    QTest::newRow("the player fails") << LiveExtra::Stream << Fault::PlayerFails << false << 1;
    // The page loaded again has a preview that has played and stands, and a
    // player that cannot start.
    QTest::newRow("beside a preview that stands")
        << LiveExtra::StreamPausedPreview << Fault::NotFound << false << 2;
    // A larger silent advert plays on through the stop.
    QTest::newRow("beside a larger silent advert")
        << LiveExtra::StreamLargerAdvert << Fault::SegmentsStop << false << 2;
}

// The notice shows from the stop until the channel plays again, all through the
// retries, also over a page that fills the screen; the window answers
// meanwhile, and the status line stays as it was.
void TestReconnection::a_stopped_channel_plays_again_by_itself()
{
    QFETCH(LiveExtra, live_page);
    QFETCH(Fault, fault);
    QFETCH(bool, full_screen);
    QFETCH(int, loads_while_down);
    fixture_->portal.set_live_extra(live_page);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    QWebEngineView *page_browser = fixture_->page_browser();
    if (full_screen) {
        QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
        QVERIFY(wait_until([page_browser] { return page_browser->isFullScreen(); }));
    }
    const QString status = fixture_->status_label()->text();
    QVERIFY(!notice()->isVisible());

    QWebEnginePage *page = page_browser->page();
    const qsizetype pages_before = pages_asked_for().size();
    const QSignalSpy loads_again(page, &QWebEnginePage::loadStarted);
    break_stream(fault);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    // The program's own screen names the channel, when it is tried again and
    // that F5 tries now, over all of the page that is to be seen.
    const QStringList texts = notice_texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.sliced(0, 2),
             (QStringList{QStringLiteral("33  CCTV-1综合"), QStringLiteral("正在重新连接…")}));
    QVERIFY2(QRegularExpression(QStringLiteral("^(\\d+ 秒后重试|正在重试…)$"))
                 .match(texts.at(2))
                 .hasMatch(),
             qPrintable(texts.at(2)));
    QCOMPARE(texts.at(3), QStringLiteral("按 F5 立即重试"));
    QCOMPARE(notice()->geometry(), full_screen ? page_browser->rect() : QRect(0, 0, 502, 456));
    QCOMPARE(page_browser->isFullScreen(), full_screen);

    // The window answers meanwhile (its commands would put a page that fills
    // the screen back).
    if (!full_screen) {
        trigger("compact_mode");
        QCOMPARE(fixture_->window->frameGeometry().size(), QSize(508, 510));
        trigger("full_mode");
        QCOMPARE(fixture_->window->frameGeometry().size(), QSize(733, 562));
    }

    // Loads of the page again while it stays down, the notice throughout, and
    // a page that fills the screen goes on filling it.
    bool notice_left = false;
    QVERIFY(wait_until(
        [&] {
            notice_left = notice_left || !notice()->isVisible();
            return loads_again.size() >= loads_while_down;
        },
        120000));
    QVERIFY(!notice_left);
    QCOMPARE(page->url(), QUrl(fixture_->portal.root() % u"/live/33.html"));
    QCOMPARE(page_browser->isFullScreen(), full_screen);

    mend_stream(fault);
    QVERIFY(plays_stream_of(33, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
    QCOMPARE(page_browser->isFullScreen(), full_screen);
    QCOMPARE(fixture_->status_label()->text(), status);
    for (const QString &asked : pages_asked_for().sliced(pages_before))
        QCOMPARE(asked, QStringLiteral("/live/33.html"));
}

void TestReconnection::the_pauses_grow_until_the_channel_plays_data()
{
    QTest::addColumn<LiveExtra>("live_page");
    QTest::addColumn<StallWatch::Schedule>("schedule");
    QTest::addColumn<bool>("plays_first");
    // Each page loaded again makes its player a few seconds after its load,
    // which cannot start while the stream is stopped: the start time is
    // shortened once the channel has played.
    StallWatch::Schedule schedule = kQuickSchedule;
    schedule.start_within = 8s;
    QTest::newRow("a player made late, its stream stopped")
        << LiveExtra::StreamMadeLate << schedule << true;
    QTest::newRow("a failing player made late")
        << LiveExtra::FailingPlayerMadeLate << kQuickSchedule << false;
    schedule.start_within = 1s;
    QTest::newRow("a player never made") << LiveExtra::PlayerNeverMade << schedule << false;
}

// Right after each load no player is in reach: that is no sign that the channel
// plays. The pauses before the retries grow in turn, the notice shows from the
// first stop all through them, and the channel plays once its stream is back.
void TestReconnection::the_pauses_grow_until_the_channel_plays()
{
    QFETCH(LiveExtra, live_page);
    QFETCH(StallWatch::Schedule, schedule);
    QFETCH(bool, plays_first);
    fixture_->portal.set_live_extra(live_page);
    QSignalSpy pauses(stall_watch(), &StallWatch::next_try_in);
    if (!plays_first)
        stall_watch()->set_schedule(schedule);
    QVERIFY(fixture_->play(33));
    if (plays_first) {
        // A busy machine may hold the player up at its start for longer than
        // it may stand: the pauses are counted from the stream's stop.
        QVERIFY(plays_stream_of(33));
        QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
        stall_watch()->set_schedule(schedule);
        pauses.clear();
        break_stream(Fault::SegmentsStop);
    }
    // A busy machine may starve a player that still holds some of the stream
    // for longer than it may stand; it then goes on, as it should, and the
    // stop that counts is the one after which the page is loaded again.
    const auto loads_of_33 = [this] {
        return pages_asked_for().count(QStringLiteral("/live/33.html"));
    };
    const qsizetype loads_before = loads_of_33();
    QVERIFY(
        wait_until([&] { return notice()->isVisible() && loads_of_33() > loads_before; }, 60000));
    while (pauses.size() > 1)
        pauses.removeFirst();
    bool notice_left = false;
    QVERIFY(wait_until(
        [&] {
            notice_left = notice_left || !notice()->isVisible();
            return pauses.size() >= 5;
        },
        120000));
    QVERIFY(!notice_left);
    QList<std::chrono::milliseconds> taken;
    for (const QList<QVariant> &pause : pauses)
        taken << pause.at(0).value<std::chrono::milliseconds>();
    QCOMPARE(taken, (QList<std::chrono::milliseconds>{schedule.retry_pauses.begin(),
                                                      schedule.retry_pauses.end()}
                     << schedule.retry_pauses.back()));
    QCOMPARE(fixture_->page_browser()->url(), QUrl(fixture_->portal.root() % u"/live/33.html"));
    if (!plays_first)
        return;
    mend_stream(Fault::SegmentsStop);
    QVERIFY(plays_stream_of(33, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
}

// The stream stops long enough for the player to run dry and be found still,
// and comes back before the retry is due: the player goes on by itself, the
// retry is called off and the notice goes.
void TestReconnection::a_stall_the_player_gets_over_is_not_reloaded()
{
    QVERIFY(plays_33_with_retries_held_off());
    const QSignalSpy loads_again(fixture_->page_browser()->page(), &QWebEnginePage::loadStarted);

    break_stream(Fault::SegmentsStop);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    mend_stream(Fault::SegmentsStop);
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }, 120000));
    QCOMPARE(loads_again.size(), 0);
}

void TestReconnection::a_playing_channel_is_not_reloaded_data()
{
    QTest::addColumn<LiveExtra>("page");
    QTest::newRow("beside an advert that fails") << LiveExtra::StreamFailedAdvert;
    QTest::newRow("a player that starts late") << LiveExtra::StreamSlowStart;
}

// What the page's smaller media do is not the channel's, and a player is given
// the time to start.
void TestReconnection::a_playing_channel_is_not_reloaded()
{
    QFETCH(LiveExtra, page);
    fixture_->portal.set_live_extra(page);
    QVERIFY(fixture_->play(33));
    const qsizetype asked_before = pages_asked_for().size();
    bool notice_shown = false;
    QVERIFY(wait_until(
        [&] {
            notice_shown = notice_shown || notice()->isVisible();
            return first_frames_of(33) > 0;
        },
        120000));
    // Longer than the player may stand still, and the pauses before retries.
    wait_until(
        [&] {
            notice_shown = notice_shown || notice()->isVisible();
            return false;
        },
        6000);
    QVERIFY(!notice_shown);
    QCOMPARE(pages_asked_for().size(), asked_before);
}

void TestReconnection::a_player_the_page_adds_later_is_watched_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("in the document") << QStringLiteral("document.body");
    QTest::newRow("in an open shadow root")
        << QStringLiteral("document.body.appendChild(document.createElement('div'))"
                          ".attachShadow({mode: 'open'})");
}

// The page's player is replaced, once the page has loaded, by one made anew:
// its stall is seen as the first one's would be.
void TestReconnection::a_player_the_page_adds_later_is_watched()
{
    QFETCH(QString, place);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    fixture_->run_script(
        u"hls.destroy(); player.remove(); globalThis.late = Object.assign("
        u"document.createElement('video'), {width: 480, height: 270, muted: true}); " %
        place %
        u".append(late); const again = new Hls(); again.loadSource('/live/33/stream.m3u8'); "
        u"again.attachMedia(late); late.play(); true");
    QVERIFY(wait_until(
        [this] { return fixture_->run_script(QStringLiteral("late.currentTime")).toDouble() > 1; },
        60000));
    QVERIFY(!notice()->isVisible());
    const QSignalSpy loads_again(fixture_->page_browser()->page(), &QWebEnginePage::loadStarted);

    break_stream(Fault::SegmentsStop);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    QVERIFY(wait_until([&] { return !loads_again.isEmpty(); }));
    mend_stream(Fault::SegmentsStop);
    QVERIFY(plays_stream_of(33, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
}

void TestReconnection::the_watch_follows_the_channel_s_page_to_its_addresses_data()
{
    QTest::addColumn<LiveExtra>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("named"); // on the outage screen
    const QString live = QStringLiteral("/live/33.html");
    const QString named = QStringLiteral("33  CCTV-1综合");
    QTest::newRow("a fragment") << LiveExtra::Stream << QStringLiteral("location.hash = 'now'")
                                << live << named;
    QTest::newRow("the history API")
        << LiveExtra::Stream << QStringLiteral("history.pushState(null, '', '/live/33/now')")
        << live << named;
    QTest::newRow("a redirect") << LiveExtra::StreamRedirected << QString()
                                << QStringLiteral("/player/33.html") << named;
    QTest::newRow("a link to another channel")
        << LiveExtra::Stream << QStringLiteral("location.href = '/live/34.html'")
        << QStringLiteral("/live/34.html") << QStringLiteral("34  CCTV-2");
}

void TestReconnection::the_watch_follows_the_channel_s_page_to_its_addresses()
{
    QFETCH(LiveExtra, page);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QString, named);
    fixture_->portal.set_live_extra(page);
    const qsizetype asked_before = pages_asked_for().size();
    fixture_->enter_number(33);
    QVERIFY(plays_page(script.isEmpty() ? shown : QStringLiteral("/live/33.html")));
    if (!script.isEmpty()) {
        const QUrl before = fixture_->page_browser()->url();
        fixture_->run_script(script);
        QVERIFY(wait_until([&] { return fixture_->page_browser()->url() != before; }));
        QVERIFY(plays_page(shown));
    }
    const QSignalSpy loads_again(fixture_->page_browser()->page(), &QWebEnginePage::loadStarted);

    break_stream(Fault::NotFound);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    QCOMPARE(notice_texts().constFirst(), named);
    QVERIFY(wait_until([&] { return !loads_again.isEmpty(); }));
    mend_stream(Fault::NotFound);
    QVERIFY(plays_page(shown, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
    for (const QString &asked : pages_asked_for().sliced(asked_before))
        QVERIFY2(asked == u"/live/33.html" || asked == shown, qPrintable(asked));
}

void TestReconnection::what_the_viewer_asks_for_while_reconnecting_wins_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("a channel from the tree") << QByteArray() << QStringLiteral("/live/1.html");
    QTest::newRow("home") << QByteArray("go_home") << QStringLiteral("/zantivo/home.htm");
    QTest::newRow("pause") << QByteArray("pause") << QString();
}

// The notice goes at once, the page asked for comes, and the channel that
// stopped is not loaded again after it; a pause asks for no page at all.
void TestReconnection::what_the_viewer_asks_for_while_reconnecting_wins()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, page);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    break_stream(Fault::NotFound);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));

    mend_stream(Fault::NotFound);
    const qsizetype asked_before = pages_asked_for().size();
    if (command.isEmpty())
        fixture_->channel_tree()->setCurrentItem(
            fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育")));
    else if (command == "pause")
        fixture_->window->media_session()->pause();
    else
        trigger(command.constData());
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }, 1000));
    if (!page.isEmpty())
        QVERIFY(fixture_->got_beacon(u"/beacon/loaded" % page));
    // Past the pauses before the next retries of the channel that stopped.
    keep_running(5000);
    QCOMPARE(pages_asked_for().sliced(asked_before),
             page.isEmpty() ? QStringList() : QStringList{page});
    QVERIFY(!notice()->isVisible());
}

void TestReconnection::a_reload_or_the_network_back_is_the_next_try_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QNetworkInformation::Reachability>("reachability");
    QTest::addColumn<bool>("full_screen");
    using Reachability = QNetworkInformation::Reachability;
    QTest::newRow("reload") << QByteArray("reload") << Reachability::Unknown << false;
    QTest::newRow("reload, full screen") << QByteArray("reload") << Reachability::Unknown << true;
    QTest::newRow("the network back") << QByteArray() << Reachability::Online << false;
    QTest::newRow("the network still gone") << QByteArray() << Reachability::Disconnected << false;
}

// The next try is made at once, not after its pause, with the notice shown
// until the channel plays; a page that fills the screen goes on filling it.
void TestReconnection::a_reload_or_the_network_back_is_the_next_try()
{
    QFETCH(QByteArray, command);
    QFETCH(QNetworkInformation::Reachability, reachability);
    QFETCH(bool, full_screen);
    QVERIFY(plays_33_with_retries_held_off());
    QWebEngineView *page_browser = fixture_->page_browser();
    if (full_screen) {
        QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
        QVERIFY(wait_until([page_browser] { return page_browser->isFullScreen(); }));
    }
    break_stream(Fault::NotFound);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    mend_stream(Fault::NotFound);
    const qsizetype asked_before = pages_asked_for().size();
    fixture_->run_script(QStringLiteral("window.before_the_try = true"));

    if (command.isEmpty())
        stall_watch()->network_reachable(reachability);
    else
        trigger(command.constData());
    if (reachability == QNetworkInformation::Reachability::Disconnected) {
        keep_running(2000);
        QCOMPARE(pages_asked_for().size(), asked_before);
        QVERIFY(notice()->isVisible());
        return;
    }
    // The page's report of its first frame may come after the watch has seen
    // the player move: the notice goes once the page loaded again plays.
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }, 60000));
    QVERIFY(!fixture_->run_script(QStringLiteral("window.before_the_try")).toBool());
    QVERIFY(wait_until([this] { return first_frames_of(33) >= 2; }));
    QCOMPARE(pages_asked_for().sliced(asked_before), QStringList{QStringLiteral("/live/33.html")});
    QCOMPARE(page_browser->isFullScreen(), full_screen);
}

void TestReconnection::a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("paused by the viewer") << QByteArray("pause");
    QTest::newRow("the home page") << QByteArray("go_home");
    QTest::newRow("a page the channel's page went on to") << QByteArray();
}

// With nothing that should be playing, a stream that stops is not retried.
void TestReconnection::a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone()
{
    QFETCH(QByteArray, command);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    if (command == "pause") {
        MediaSession *session = fixture_->window->media_session();
        QVERIFY(
            wait_until([session] { return session->status() == MediaSession::Status::Playing; }));
        session->pause();
        QVERIFY(wait_until(
            [this] { return fixture_->run_script(QStringLiteral("player.paused")).toBool(); }));
    } else {
        // 返回, or a link in the page to the home page.
        if (command.isEmpty())
            fixture_->run_script(QStringLiteral("location.href = '/zantivo/home.htm'"));
        else
            trigger(command.constData());
        QVERIFY(wait_until([this] {
            return fixture_->portal.beacons().count(
                       QStringLiteral("/beacon/loaded/zantivo/home.htm")) == 2;
        }));
    }
    const qsizetype asked_before = pages_asked_for().size();
    break_stream(Fault::SegmentsStop);
    // Long enough for the player to run dry, be found still and be retried.
    keep_running(15000);
    QCOMPARE(pages_asked_for().size(), asked_before);
    QVERIFY(!notice()->isVisible());
}

QTEST_MAIN(TestReconnection)
#include "tst_reconnection.moc"

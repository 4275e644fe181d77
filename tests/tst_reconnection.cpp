#include "control_names.h"
#include "media_session.h"
#include "window_test.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

// A channel whose stream stops, whose portal answers 404 or whose portal is
// gone for a while comes back by itself, and only that channel; the viewer's
// own choice wins over the retries at once.
class TestReconnection : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void a_stopped_channel_plays_again_by_itself_data();
    void a_stopped_channel_plays_again_by_itself();
    void what_the_viewer_asks_for_while_reconnecting_wins_data();
    void what_the_viewer_asks_for_while_reconnecting_wins();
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
    qsizetype first_frames_of(int number) const;
    QStringList pages_asked_for() const;
    QLabel *notice() const;
    void trigger(const char *command) const;
};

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
    return wait_until([&] { return first_frames_of(number) >= first_frames; }, 120000);
}

// The pages that the portal was asked for, in turn, without what they load.
QStringList TestReconnection::pages_asked_for() const
{
    static const QRegularExpression page(QStringLiteral("\\.html?$"));
    return fixture_->portal.requested_paths().filter(page);
}

QLabel *TestReconnection::notice() const
{
    return fixture_->window->findChild<QLabel *>(
        QString::fromUtf8(control_names::kReconnectingNotice));
}

void TestReconnection::trigger(const char *command) const
{
    fixture_->window->findChild<QAction *>(QString::fromUtf8(command))->trigger();
}

void TestReconnection::a_stopped_channel_plays_again_by_itself_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("full_screen");
    QTest::addColumn<int>("loads_while_down");
    QTest::newRow("the segments stop coming") << Fault::SegmentsStop << false << 2;
    QTest::newRow("the stream answers 404, full screen") << Fault::NotFound << true << 2;
    QTest::newRow("the portal is gone") << Fault::PortalGone << false << 2;
    // The page loaded again plays.
    QTest::newRow("the player fails") << Fault::PlayerFails << false << 1;
}

// The notice shows from the stop until the channel plays again, all through the
// retries, also over a page that fills the screen; the window answers
// meanwhile, and the status line stays as it was.
void TestReconnection::a_stopped_channel_plays_again_by_itself()
{
    QFETCH(Fault, fault);
    QFETCH(bool, full_screen);
    QFETCH(int, loads_while_down);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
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
    int loads_again = 0;
    connect(page, &QWebEnginePage::loadStarted, this, [&loads_again] { ++loads_again; });
    break_stream(fault);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    QCOMPARE(notice()->text(), QStringLiteral("正在重新连接…"));
    QCOMPARE(page_browser->isFullScreen(), full_screen);

    trigger("compact_mode");
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(508, 510));
    trigger("full_mode");
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(733, 562));

    // Loads of the page again while it stays down, the notice throughout.
    bool notice_left = false;
    QVERIFY(wait_until(
        [&] {
            notice_left = notice_left || !notice()->isVisible();
            return loads_again >= loads_while_down;
        },
        90000));
    QVERIFY(!notice_left);
    QCOMPARE(page->url(), QUrl(fixture_->portal.root() % u"/live/33.html"));

    mend_stream(fault);
    QVERIFY(plays_stream_of(33, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
    QCOMPARE(fixture_->status_label()->text(), status);
    for (const QString &asked : pages_asked_for().sliced(pages_before))
        QCOMPARE(asked, QStringLiteral("/live/33.html"));
}

void TestReconnection::what_the_viewer_asks_for_while_reconnecting_wins_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("a channel from the tree") << QByteArray() << QStringLiteral("/live/1.html");
    QTest::newRow("reload") << QByteArray("reload") << QStringLiteral("/live/33.html");
    QTest::newRow("home") << QByteArray("go_home") << QStringLiteral("/zantivo/home.htm");
}

// The notice goes at once, the page asked for comes, and the channel that
// stopped is not loaded again after it.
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
    else
        trigger(command.constData());
    QVERIFY(!notice()->isVisible());
    QVERIFY(fixture_->got_beacon(u"/beacon/loaded" % page));
    // Past the pause before the next retry of the channel that stopped.
    keep_running(15000);
    QCOMPARE(pages_asked_for().sliced(asked_before), QStringList{page});
    QVERIFY(!notice()->isVisible());
}

void TestReconnection::a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("paused by the viewer") << QByteArray("pause");
    QTest::newRow("the home page") << QByteArray("go_home");
    QTest::newRow("a channel's page the page went on to") << QByteArray();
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
    } else if (command.isEmpty()) {
        fixture_->run_script(QStringLiteral("location.href = '/live/34.html'"));
        QVERIFY(plays_stream_of(34));
    } else {
        trigger(command.constData());
        QVERIFY(wait_until([this] {
            return fixture_->portal.beacons().count(
                       QStringLiteral("/beacon/loaded/zantivo/home.htm")) == 2;
        }));
    }
    const qsizetype asked_before = pages_asked_for().size();
    break_stream(Fault::SegmentsStop);
    // Long enough for the player to run dry, be found still and be retried.
    keep_running(25000);
    QCOMPARE(pages_asked_for().size(), asked_before);
    QVERIFY(!notice()->isVisible());
}

QTEST_MAIN(TestReconnection)
#include "tst_reconnection.moc"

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
    void a_channel_picked_while_reconnecting_wins();
    void a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone_data();
    void a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone();

private:
    enum class Fault
    {
        SegmentsStop,
        NotFound,
        PortalGone,
    };
    void break_stream(Fault fault);
    void mend_stream(Fault fault);
    bool plays_stream_of(int number, qsizetype first_frames = 1) const;
    qsizetype first_frames_of(int number) const;
    QStringList live_pages_asked_for() const;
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

// The channels' pages that the portal was asked for, in turn, without their
// streams' files.
QStringList TestReconnection::live_pages_asked_for() const
{
    static const QRegularExpression live_page(QStringLiteral("^/live/[0-9]+\\.html$"));
    return fixture_->portal.requested_paths().filter(live_page);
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
    QTest::newRow("the segments stop coming") << Fault::SegmentsStop;
    QTest::newRow("the stream answers 404") << Fault::NotFound;
    QTest::newRow("the portal is gone") << Fault::PortalGone;
}

// The notice shows from the stop until the channel plays again, all through the
// retries; the window answers meanwhile, and the status line stays as it was.
void TestReconnection::a_stopped_channel_plays_again_by_itself()
{
    QFETCH(Fault, fault);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    const QString status = fixture_->status_label()->text();
    QVERIFY(!notice()->isVisible());

    QWebEnginePage *page = fixture_->page_browser()->page();
    int loads_again = 0;
    connect(page, &QWebEnginePage::loadStarted, this, [&loads_again] { ++loads_again; });
    break_stream(fault);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));
    QCOMPARE(notice()->text(), QStringLiteral("正在重新连接…"));

    trigger("compact_mode");
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(508, 510));
    trigger("full_mode");
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(733, 562));

    // Two loads of the page again while it stays down, the notice throughout.
    bool notice_left = false;
    QVERIFY(wait_until(
        [&] {
            notice_left = notice_left || !notice()->isVisible();
            return loads_again >= 2;
        },
        90000));
    QVERIFY(!notice_left);
    QCOMPARE(page->url(), QUrl(fixture_->portal.root() % u"/live/33.html"));

    mend_stream(fault);
    QVERIFY(plays_stream_of(33, 2));
    QVERIFY(wait_until([this] { return !notice()->isVisible(); }));
    QCOMPARE(fixture_->status_label()->text(), status);
    for (const QString &asked : live_pages_asked_for())
        QCOMPARE(asked, QStringLiteral("/live/33.html"));
}

// The viewer's channel plays at once, the notice goes, and the channel that
// stopped is not loaded again after it.
void TestReconnection::a_channel_picked_while_reconnecting_wins()
{
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    break_stream(Fault::NotFound);
    QVERIFY(wait_until([this] { return notice()->isVisible(); }, 60000));

    mend_stream(Fault::NotFound);
    const qsizetype asked_before = live_pages_asked_for().size();
    fixture_->channel_tree()->setCurrentItem(
        fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育")));
    QVERIFY(!notice()->isVisible());
    QVERIFY(plays_stream_of(1));
    // Past the pause before the next retry of the channel that stopped.
    keep_running(15000);
    QCOMPARE(live_pages_asked_for().sliced(asked_before),
             QStringList{QStringLiteral("/live/1.html")});
    QVERIFY(!notice()->isVisible());
}

void TestReconnection::a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("paused by the viewer") << QByteArray("pause");
    QTest::newRow("the home page") << QByteArray("go_home");
}

// With nothing that should be playing, a stream that stops is not retried.
void TestReconnection::a_channel_that_stands_or_a_page_that_is_no_channel_is_left_alone()
{
    QFETCH(QByteArray, command);
    fixture_->portal.set_live_extra(LiveExtra::Stream);
    QVERIFY(fixture_->play(33));
    QVERIFY(plays_stream_of(33));
    if (command == "pause")
        fixture_->window->media_session()->pause();
    else
        trigger(command.constData());
    const qsizetype asked_before = live_pages_asked_for().size();
    break_stream(Fault::SegmentsStop);
    // Long enough for the player to run dry, be found still and be retried.
    keep_running(25000);
    QCOMPARE(live_pages_asked_for().size(), asked_before);
    QVERIFY(!notice()->isVisible());
}

QTEST_MAIN(TestReconnection)
#include "tst_reconnection.moc"

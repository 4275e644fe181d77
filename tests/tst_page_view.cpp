#include "portal_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>

// The page browser with what live pages do, what hostile pages try, and what
// happens when the renderer or the portal fails.
class TestPageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<PortalWindow>(); }
    void cleanup() { fixture_.reset(); }

    void live_pages_play_without_a_click();
    void a_page_fills_the_screen_and_goes_back_data();
    void a_page_fills_the_screen_and_goes_back();
    void permission_requests_are_refused_data();
    void permission_requests_are_refused();
    void downloads_are_refused();
    void a_certificate_that_does_not_check_out_is_refused();
    void a_page_cannot_reach_past_the_page_browser_data();
    void a_page_cannot_reach_past_the_page_browser();
    void a_killed_renderer_reloads_its_page_once();
    void a_renderer_dying_again_at_once_is_left_dead();
    void the_window_answers_while_the_portal_fails_data();
    void the_window_answers_while_the_portal_fails();

private:
    void click_in_page(const QString &element_id);
    void kill_renderer();

    std::unique_ptr<PortalWindow> fixture_;
};

void TestPageView::click_in_page(const QString &element_id)
{
    const QVariantList box =
        fixture_
            ->run_script(
                u"(r => [r.x + r.width / 2, r.y + r.height / 2])(document.getElementById('" %
                element_id % u"').getBoundingClientRect())")
            .toList();
    QCOMPARE(box.size(), 2);
    QWidget *surface = fixture_->page_browser()->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
}

void TestPageView::kill_renderer()
{
    const qint64 renderer = fixture_->page_browser()->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
}

void TestPageView::live_pages_play_without_a_click()
{
    QTreeWidget *tree = fixture_->channel_tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)); // 33.CCTV-1综合
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/playing/live/33.html")));
}

void TestPageView::a_page_fills_the_screen_and_goes_back_data()
{
    QTest::addColumn<bool>("by_escape");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Esc, full size") << true << QStringList();
    QTest::newRow("the page leaves, compact and on top")
        << false << QStringList{QStringLiteral("compact_mode"), QStringLiteral("stay_on_top")};
}

void TestPageView::a_page_fills_the_screen_and_goes_back()
{
    QFETCH(bool, by_escape);
    QFETCH(QStringList, commands);
    for (const QString &command : commands)
        fixture_->window->findChild<QAction *>(command)->trigger();
    QWebEngineView *view = fixture_->page_browser();
    QWidget *client = view->parentWidget();
    const QRect window_geometry = fixture_->window->geometry();
    const Qt::WindowFlags window_flags = fixture_->window->windowFlags();
    QVERIFY(fixture_->play(33));

    click_in_page(QStringLiteral("full-screen"));
    QTRY_VERIFY(view->isWindow() && view->isFullScreen());
    QTRY_COMPARE(fixture_->run_script(QStringLiteral("!!document.fullscreenElement")).toBool(),
                 true);

    if (by_escape)
        QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
    else
        fixture_->run_script(QStringLiteral("document.exitFullscreen(), 0"));
    QTRY_VERIFY(!view->isWindow());
    QCOMPARE(view->parentWidget(), client);
    QCOMPARE(view->geometry(), QRect(0, 0, 536, 480));
    QCOMPARE(client->children().constFirst(), view); // lowest of the controls again
    QVERIFY(view->isVisible());
    QTRY_COMPARE(fixture_->run_script(QStringLiteral("!!document.fullscreenElement")).toBool(),
                 false);
    QCOMPARE(fixture_->window->geometry(), window_geometry);
    QCOMPARE(fixture_->window->windowFlags(), window_flags);
    QVERIFY(fixture_->window->isVisible());
}

void TestPageView::permission_requests_are_refused_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("camera") << QStringLiteral("navigator.mediaDevices.getUserMedia({video: true})");
    QTest::newRow("microphone") << QStringLiteral(
        "navigator.mediaDevices.getUserMedia({audio: true})");
    QTest::newRow("screen capture")
        << QStringLiteral("navigator.mediaDevices.getDisplayMedia({video: true})");
    QTest::newRow("location") << QStringLiteral(
        "new Promise((ok, no) => navigator.geolocation.getCurrentPosition(ok, no))");
    QTest::newRow("notifications") << QStringLiteral(
        "Notification.requestPermission().then(p => p === 'granted' ? p : Promise.reject(p))");
    QTest::newRow("clipboard reading") << QStringLiteral("navigator.clipboard.readText()");
}

void TestPageView::permission_requests_are_refused()
{
    QFETCH(QString, request);
    QVERIFY(fixture_->play(5));
    fixture_->run_script(request % u".then(() => document.title = 'granted', "
                                   u"() => document.title = 'refused'), 0");
    QVERIFY(fixture_->shows_title(QStringLiteral("refused")));
}

void TestPageView::downloads_are_refused()
{
    QWebEngineProfile *profile = fixture_->page_browser()->page()->profile();
    QSignalSpy downloads(profile, &QWebEngineProfile::downloadRequested);
    fixture_->run_script(QStringLiteral("location.href = '/download.bin', 0"));
    QVERIFY(fixture_->next_request_is(QStringLiteral("/download.bin")));
    QTRY_COMPARE(downloads.size(), 1);
    const auto *download = downloads.constFirst().constFirst().value<QWebEngineDownloadRequest *>();
    QTRY_COMPARE(download->state(), QWebEngineDownloadRequest::DownloadCancelled);
    QVERIFY(!QFile::exists(download->downloadDirectory() % u'/' % download->downloadFileName()));
}

void TestPageView::a_certificate_that_does_not_check_out_is_refused()
{
    // A portal on TLS with a certificate of its own making, trusted by nobody.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("certificate.pem"));
    QCOMPARE(QProcess::execute(
                 QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                  QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                  QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                  QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate}),
             0);
    QFile key_file(key);
    QFile certificate_file(certificate);
    QVERIFY(key_file.open(QIODevice::ReadOnly) && certificate_file.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(&key_file, QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(&certificate_file));
    QSslServer server;
    server.setSslConfiguration(tls);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    qsizetype requests = 0;
    connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&server, &requests] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, &server, [&requests] { ++requests; });
    });

    QSignalSpy certificate_errors(fixture_->page_browser()->page(),
                                  &QWebEnginePage::certificateError);
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    fixture_->page_browser()->setUrl(
        QUrl(u"https://127.0.0.1:" % QString::number(server.serverPort()) % u"/live/1.html"));
    QVERIFY(finished.wait());
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QCOMPARE(certificate_errors.size(), 1);
    QCOMPARE(requests, 0);
}

void TestPageView::a_page_cannot_reach_past_the_page_browser_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<QString>("forbidden_request");
    QTest::newRow("close the window") << QStringLiteral("window.close()") << QString();
    QTest::newRow("open a local file")
        << QStringLiteral("location.href = 'file:///etc/hostname'") << QString();
    QTest::newRow("open a new window")
        << QStringLiteral("window.open('/live/3.html')") << QStringLiteral("/live/3.html");
    QTest::newRow("open a link in a new tab")
        << QStringLiteral("Object.assign(document.createElement('a'), "
                          "{href: '/live/4.html', target: '_blank'}).click()")
        << QStringLiteral("/live/4.html");
}

void TestPageView::a_page_cannot_reach_past_the_page_browser()
{
    QFETCH(QString, attempt);
    QFETCH(QString, forbidden_request);
    QVERIFY(fixture_->play(5));
    QSignalSpy addresses(fixture_->page_browser(), &QWebEngineView::urlChanged);
    // Had the attempt left this page, the second step would never run.
    fixture_->run_script(attempt % u"; setTimeout(() => location.href = '/live/2.html', 500); 0");
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/loaded/live/2.html")));
    QVERIFY(fixture_->window->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }),
        1);
    for (const QList<QVariant> &change : addresses)
        QVERIFY2(!change.constFirst().toUrl().isLocalFile(),
                 qPrintable(change.constFirst().toString()));
    if (!forbidden_request.isEmpty())
        QVERIFY(!fixture_->portal.requested_paths().contains(forbidden_request));
}

void TestPageView::a_killed_renderer_reloads_its_page_once()
{
    QVERIFY(fixture_->play(7));
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    kill_renderer();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/7.html")));
    QVERIFY(finished.wait());
    QCOMPARE(finished.constLast().constFirst().toBool(), true);
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 7")));
    // A later death, after the page came back, is recovered from as well.
    kill_renderer();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/7.html")));
}

void TestPageView::a_renderer_dying_again_at_once_is_left_dead()
{
    QVERIFY(fixture_->play(7));
    fixture_->portal.set_answer(LoopbackPortal::Answer::Silence);
    kill_renderer();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/7.html")));
    QTRY_VERIFY(fixture_->page_browser()->page()->renderProcessPid() > 0);
    kill_renderer();
    fixture_->portal.set_answer(LoopbackPortal::Answer::Pages);
    // No second reload: the next request is the next channel the user plays.
    QVERIFY(fixture_->play(8));
}

void TestPageView::the_window_answers_while_the_portal_fails_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("refuses") << -1;
    QTest::newRow("stalls") << int(LoopbackPortal::Answer::Silence);
    QTest::newRow("answers garbage") << int(LoopbackPortal::Answer::Garbage);
}

void TestPageView::the_window_answers_while_the_portal_fails()
{
    QFETCH(int, answer);
    if (answer < 0)
        fixture_->portal.close();
    else
        fixture_->portal.set_answer(LoopbackPortal::Answer(answer));
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    fixture_->number_box()->setText(QStringLiteral("9"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    if (answer >= 0)
        QVERIFY(fixture_->next_request_is(QStringLiteral("/live/9.html")));
    if (answer != int(LoopbackPortal::Answer::Silence))
        QVERIFY(finished.wait());

    QTreeWidget *tree = fixture_->channel_tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("请输入频道编号"));
    fixture_->window->findChild<QAction *>(QStringLiteral("compact_mode"))->trigger();
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(508, 510));

    if (answer < 0)
        QVERIFY(fixture_->portal.listen());
    fixture_->portal.set_answer(LoopbackPortal::Answer::Pages);
    fixture_->window->findChild<QAction *>(QStringLiteral("reload"))->trigger();
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 9")));
}

QTEST_MAIN(TestPageView)
#include "tst_page_view.moc"

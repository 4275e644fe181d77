/*
 * Drives the window through its named actions and checks the effect on the page, the window and
 * the system browser. Tests trigger actions by object name, then look at what the fixture offers,
 * such as the paths its portal was asked for. Outside pages are observed through a script that
 * takes the place of xdg-open and logs its launches; initTestCase installs it before the tests
 * run.
 */
#include "window_test.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>

class TestWindowCommands : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void home_replaces_the_live_page();
    void reload_keeps_the_address();
    void reload_recovers_a_page_that_failed_to_load();
    void sizes_data();
    void sizes();
    void on_top_data();
    void on_top();
    void hiding_without_a_notification_area_minimizes();
    void outside_pages_open_in_the_system_browser_data();
    void outside_pages_open_in_the_system_browser();

private:
    void trigger(const char *action) const;
    QStringList launches(qsizetype expected) const;

    // Holds the script and its log for the whole run, and is deleted with the test object. The
    // rows share one log, so a test that counts launches must remove it first.
    QTemporaryDir launcher_dir_;
};

void TestWindowCommands::initTestCase()
{
    // A stand-in system browser first on PATH, recording each launch's arguments.
    const QString script = launcher_dir_.filePath(QStringLiteral("xdg-open"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Appends the argument count, a bar and the arguments to a file named after the script. A
    // launch with one address thus logs "1|" and that address in xdg-open.log, where launches()
    // reads it.
    file.write("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$*\" >> \"$0.log\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(launcher_dir_.path()) + ':' + qgetenv("PATH"));
}

// Finds the action by object name and fires it without a menu or click. If there is none, the test
// is marked failed with that name, but QVERIFY2 returns from this helper alone and the caller
// carries on.
void TestWindowCommands::trigger(const char *action) const
{
    auto *found = fixture_->window->findChild<QAction *>(QString::fromUtf8(action));
    QVERIFY2(found, action);
    found->trigger();
}

// Polls the log until it holds the expected number of lines, since the script runs as a separate
// process. If the wait runs out, the lines read so far are returned, so the caller's comparison
// shows what is lacking.
QStringList TestWindowCommands::launches(qsizetype expected) const
{
    QFile log(launcher_dir_.filePath(QStringLiteral("xdg-open.log")));
    QStringList lines;
    wait_until(
        [&] {
            // Before the first launch there is no log, so the open fails and the list stays empty.
            // Closing after each read makes the next one start from the top.
            if (log.open(QIODevice::ReadOnly)) {
                lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
                log.close();
            }
            return lines.size() >= expected;
        },
        10000);
    return lines;
}

void TestWindowCommands::home_replaces_the_live_page()
{
    fixture_->number_box()->setText(QStringLiteral("33"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 33")));
    trigger("go_home");
    QVERIFY(fixture_->next_request_is(QStringLiteral("/zantivo/home.htm")));
    QVERIFY(fixture_->shows_title(QStringLiteral("演示门户")));
    // Home must be a further entry in the same view's history, with the live page still behind it.
    QVERIFY(fixture_->page_browser()->history()->canGoBack());
}

void TestWindowCommands::reload_keeps_the_address()
{
    const QUrl home = fixture_->page_browser()->url();
    trigger("reload");
    QVERIFY(fixture_->next_request_is(QStringLiteral("/zantivo/home.htm")));
    QCOMPARE(fixture_->page_browser()->url(), home);
}

void TestWindowCommands::reload_recovers_a_page_that_failed_to_load()
{
    fixture_->portal.close();
    // Set up before the key press so that the failed load cannot be missed.
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    fixture_->number_box()->setText(QStringLiteral("33"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(wait_for_signals(finished));
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QVERIFY(fixture_->portal.listen());
    // The reload has to ask for the address that failed, not for the home page loaded earlier.
    trigger("reload");
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 33")));
}

void TestWindowCommands::sizes_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QSize>("size");
    QTest::newRow("start") << QStringList() << QSize(733, 562);
    QTest::newRow("compact") << QStringList{QStringLiteral("compact_mode")} << QSize(508, 510);
    // Compact is 225 by 52 smaller than full. The second command must leave 508 by 510;
    // subtracting again would give 283 by 458.
    QTest::newRow("compact twice")
        << QStringList{QStringLiteral("compact_mode"), QStringLiteral("compact_mode")}
        << QSize(508, 510);
    QTest::newRow("compact then full")
        << QStringList{QStringLiteral("compact_mode"), QStringLiteral("full_mode")}
        << QSize(733, 562);
    QTest::newRow("full when full") << QStringList{QStringLiteral("full_mode")} << QSize(733, 562);
}

void TestWindowCommands::sizes()
{
    QFETCH(QStringList, commands);
    QFETCH(QSize, size);
    const QPoint position = fixture_->window->pos();
    const QRect browser = fixture_->page_browser()->geometry();
    for (const QString &command : commands)
        trigger(command.toUtf8().constData());
    // The offscreen platform draws no frame: the outer size is the window's own.
    QCOMPARE(fixture_->window->frameGeometry().size(), size);
    QCOMPARE(fixture_->window->pos(), position);
    QCOMPARE(fixture_->page_browser()->geometry(), browser);
}

void TestWindowCommands::on_top_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("on_top");
    QTest::newRow("on top") << QStringList{QStringLiteral("stay_on_top")} << true;
    QTest::newRow("on top twice") << QStringList{QStringLiteral("stay_on_top"),
                                                 QStringLiteral("stay_on_top")}
                                  << true;
    QTest::newRow("off when off") << QStringList{QStringLiteral("stop_staying_on_top")} << false;
    QTest::newRow("on then off") << QStringList{QStringLiteral("stay_on_top"),
                                                QStringLiteral("stop_staying_on_top")}
                                 << false;
}

void TestWindowCommands::on_top()
{
    QFETCH(QStringList, commands);
    QFETCH(bool, on_top);
    const QRect geometry = fixture_->window->geometry();
    for (const QString &command : commands)
        trigger(command.toUtf8().constData());
    QCOMPARE(fixture_->window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on_top);
    // Changing a widget's window flags hides it until it is shown again, hence the checks on
    // visibility and geometry.
    QVERIFY(fixture_->window->isVisible());
    QCOMPARE(fixture_->window->geometry(), geometry);
}

void TestWindowCommands::hiding_without_a_notification_area_minimizes()
{
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    trigger("hide_to_tray");
    // Qt still counts a minimized window as visible, so this tells minimizing from hiding.
    QVERIFY(fixture_->window->isVisible());
    QVERIFY(fixture_->window->isMinimized());
}

void TestWindowCommands::outside_pages_open_in_the_system_browser_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("channel list") << "open_channel_list"
                                  << "/tvlist.html";
    QTest::newRow("channel search") << "open_channel_search"
                                    << "/admin/soso.asp";
    QTest::newRow("tv guide") << "open_tv_guide"
                              << "/pg.jsp";
    QTest::newRow("official site") << "open_official_site"
                                   << "/";
    QTest::newRow("feedback") << "open_feedback"
                              << "/group.htm";
    QTest::newRow("plug-in download") << "open_plugin_download"
                                      << "/soft.html";
    QTest::newRow("advertising contact") << "open_advertising_contact"
                                         << "/cs.htm";
}

void TestWindowCommands::outside_pages_open_in_the_system_browser()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    // Drops the launches of the row before, which would otherwise satisfy the wait at once.
    QFile::remove(launcher_dir_.filePath(QStringLiteral("xdg-open.log")));
    fixture_->number_box()->setText(QStringLiteral("12"));
    const QUrl page = fixture_->page_browser()->url();
    trigger(action.toUtf8().constData());
    trigger(action.toUtf8().constData());
    // Each launch must carry exactly one argument, the portal's root joined with the row's path.
    // The fixture's one portal thus stands for all the outside sites.
    const QString launch = u"1|" % fixture_->portal.root() % path;
    QCOMPARE(launches(2), (QStringList{launch, launch}));
    QCOMPARE(fixture_->page_browser()->url(), page);
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("12"));
    QCOMPARE(fixture_->status_label()->text(), version_caption());
    // The one request is for the page the window began with: the script fetches nothing, and the
    // window must not load the outside page itself.
    QCOMPARE(fixture_->portal.requested_paths().size(), 1);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"

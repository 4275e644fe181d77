#include "control_names.h"
#include "failed_page_screen.h"
#include "failed_page_watch.h"
#include "outage_screen.h"
#include "window_test.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr FailedPageWatch::Pauses kQuickPauses{250ms, 500ms, 1s};
constexpr FailedPageWatch::Pauses kLongPauses{5min, 5min, 5min};

// The lines of each notification that the window's accessibility tree holds
// and shows, as a screen reader finds them walking it from the window. Below
// the page browser lies only the page's own tree, the engine's.
QList<QStringList> heard_notifications(QWidget *window)
{
    QList<QStringList> heard;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (qobject_cast<QWebEngineView *>(node->object()))
            return;
        const int children = node->childCount();
        if (node->role() == QAccessible::Notification && !node->state().invisible) {
            QStringList lines;
            for (int index = 0; index < children; ++index) {
                QAccessibleInterface *line = node->child(index);
                if (line && !line->state().invisible)
                    lines << line->text(QAccessible::Name);
            }
            heard << lines;
        }
        for (int index = 0; index < children; ++index)
            if (QAccessibleInterface *child = node->child(index))
                walk(child);
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return heard;
}

} // namespace

// A page that cannot be opened, the home page or another that is no channel's,
// gets Zantivo's own screen in place of the engine's error page, and is tried
// again until it comes or the viewer goes elsewhere; a channel that cannot be
// opened gets the outage screen. Either screen is what a screen reader hears.
class TestFailedPages : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void zantivo_s_own_screen_shows_and_is_heard_data();
    void zantivo_s_own_screen_shows_and_is_heard();
    void a_page_that_could_not_be_opened_comes_back_data();
    void a_page_that_could_not_be_opened_comes_back();
    void what_the_viewer_asks_for_ends_the_retries_data();
    void what_the_viewer_asks_for_ends_the_retries();
    void a_page_of_the_portal_s_own_is_left_as_it_is();

private:
    enum class Down
    {
        Gone,
        Garbage,
    };
    void take_the_portal_down(Down how);
    void bring_the_portal_back(Down how);
    PageScreen *screen(const char *name) const;
    PageScreen *failed_page_screen() const;
    PageScreen *outage_screen() const;
    qsizetype asked_for(const QString &path) const;
    void trigger(const char *command) const;
};

void TestFailedPages::init()
{
    WindowTest::init();
    fixture_->window->findChild<FailedPageWatch *>()->set_retry_pauses(kQuickPauses);
}

void TestFailedPages::take_the_portal_down(Down how)
{
    if (how == Down::Gone)
        fixture_->portal.close();
    else
        fixture_->portal.set_answer(LoopbackPortal::Answer::Garbage);
}

void TestFailedPages::bring_the_portal_back(Down how)
{
    if (how == Down::Gone)
        QVERIFY(fixture_->portal.listen());
    fixture_->portal.set_answer(LoopbackPortal::Answer::Pages);
}

PageScreen *TestFailedPages::screen(const char *name) const
{
    return fixture_->window->findChild<PageScreen *>(QString::fromUtf8(name));
}

PageScreen *TestFailedPages::failed_page_screen() const
{
    return screen(control_names::kFailedPageScreen);
}

PageScreen *TestFailedPages::outage_screen() const
{
    return screen(control_names::kOutageScreen);
}

qsizetype TestFailedPages::asked_for(const QString &path) const
{
    return fixture_->portal.requested_paths().count(path);
}

void TestFailedPages::trigger(const char *command) const
{
    fixture_->window->findChild<QAction *>(QString::fromUtf8(command))->trigger();
}

void TestFailedPages::zantivo_s_own_screen_shows_and_is_heard_data()
{
    QTest::addColumn<Down>("down");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the home page, the portal gone")
        << Down::Gone << QString() << QByteArray(control_names::kFailedPageScreen)
        << QStringList{QStringLiteral("首页"), QStringLiteral("无法打开")};
    QTest::newRow("a page the home page went on to, the portal answering garbage")
        << Down::Garbage << QStringLiteral("location.href = '/news/1.html'")
        << QByteArray(control_names::kFailedPageScreen)
        << QStringList{QStringLiteral("网页"), QStringLiteral("无法打开")};
    QTest::newRow("a channel, the portal gone")
        << Down::Gone << QStringLiteral("33") << QByteArray(control_names::kOutageScreen)
        << QStringList{QStringLiteral("33  CCTV-1综合"), QStringLiteral("正在重新连接…")};
}

// Over what is to be seen of the page: what failed, when it is tried again and
// that F5 tries now, found by a screen reader in the window's tree as a
// notification; the other screen stays away.
void TestFailedPages::zantivo_s_own_screen_shows_and_is_heard()
{
    QFETCH(Down, down);
    QFETCH(QString, script);
    QFETCH(QByteArray, shown);
    QFETCH(QStringList, lines);
    fixture_->window->findChild<FailedPageWatch *>()->set_retry_pauses(kLongPauses);
    take_the_portal_down(down);
    if (script.isEmpty())
        trigger("go_home");
    else if (script == u"33")
        fixture_->enter_number(33);
    else
        fixture_->run_script(script);

    PageScreen *screen = this->screen(shown.constData());
    QVERIFY(wait_until([screen] { return screen->isVisible(); }));
    PageScreen *other = screen == outage_screen() ? failed_page_screen() : outage_screen();
    QVERIFY(!other->isVisible());
    QCOMPARE(screen->mapTo(fixture_->window->centralWidget(), QPoint()), QPoint());
    QCOMPARE(screen->size(), QSize(502, 456));

    const QList<QStringList> heard = heard_notifications(fixture_->window.get());
    QCOMPARE(heard.size(), 1);
    const QStringList &words = heard.constFirst();
    QCOMPARE(words.size(), 4);
    QCOMPARE(words.sliced(0, 2), lines);
    QVERIFY2(QRegularExpression(QStringLiteral("^(\\d+ 秒后重试|正在重试…)$"))
                 .match(words.at(2))
                 .hasMatch(),
             qPrintable(words.at(2)));
    QCOMPARE(words.at(3), QStringLiteral("按 F5 立即重试"));
}

void TestFailedPages::a_page_that_could_not_be_opened_comes_back_data()
{
    QTest::addColumn<Down>("down");
    QTest::addColumn<bool>("by_f5");
    QTest::newRow("by itself, from a portal that was gone") << Down::Gone << false;
    QTest::newRow("by itself, from a portal that answered garbage") << Down::Garbage << false;
    QTest::newRow("on F5, at once") << Down::Garbage << true;
}

// Loaded again while the portal stays down, the screen throughout; once the
// portal is back the page comes and the screen goes. F5 tries at once.
void TestFailedPages::a_page_that_could_not_be_opened_comes_back()
{
    QFETCH(Down, down);
    QFETCH(bool, by_f5);
    if (by_f5)
        fixture_->window->findChild<FailedPageWatch *>()->set_retry_pauses(kLongPauses);
    QWebEnginePage *page = fixture_->page_browser()->page();
    const QString home = QStringLiteral("/zantivo/home.htm");
    const qsizetype loaded_before =
        fixture_->portal.beacons().count(QStringLiteral("/beacon/loaded/zantivo/home.htm"));
    take_the_portal_down(down);
    trigger("go_home");
    PageScreen *screen = failed_page_screen();
    QVERIFY(wait_until([screen] { return screen->isVisible(); }));

    const QSignalSpy loads_again(page, &QWebEnginePage::loadStarted);
    bool screen_left = false;
    const auto while_screen_stays = [&](const std::function<bool()> &done) {
        return wait_until([&] {
            screen_left = screen_left || !screen->isVisible();
            return done();
        });
    };
    if (by_f5) {
        const auto *when = screen->findChild<QLabel *>(QStringLiteral("screen_when"));
        trigger("reload");
        QVERIFY(while_screen_stays([&] { return !loads_again.isEmpty(); }));
        QCOMPARE(when->text(), QStringLiteral("正在重试…"));
        // Failed again: the next try is the one due.
        QVERIFY(while_screen_stays([&] { return when->text() != u"正在重试…"; }));
    } else {
        QVERIFY(while_screen_stays([&] { return loads_again.size() >= 2; }));
    }
    QVERIFY(!screen_left);
    QVERIFY(screen->isVisible());

    bring_the_portal_back(down);
    const qsizetype asked_before = fixture_->portal.requested_paths().size();
    if (by_f5)
        trigger("reload");
    QVERIFY(wait_until(
        [&] {
            return fixture_->portal.beacons().count(
                       QStringLiteral("/beacon/loaded/zantivo/home.htm")) > loaded_before;
        },
        by_f5 ? 1000 : kWaitMilliseconds));
    QVERIFY(wait_until([screen] { return !screen->isVisible(); }));
    // Past the pauses before any further retry.
    keep_running(1500);
    QCOMPARE(fixture_->portal.requested_paths().sliced(asked_before), QStringList{home});
}

void TestFailedPages::what_the_viewer_asks_for_ends_the_retries_data()
{
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<LoopbackPortal::Answer>("answer");
    QTest::addColumn<QString>("comes");
    const QString home = QStringLiteral("/zantivo/home.htm");
    const QString channel = QStringLiteral("/live/1.html");
    QTest::newRow("a channel that plays")
        << home << QByteArray() << LoopbackPortal::Answer::Pages << channel;
    // A channel's failure is the outage screen's.
    QTest::newRow("a channel that cannot be opened either")
        << home << QByteArray() << LoopbackPortal::Answer::Garbage << QString();
    // Until it comes, the page that failed must not be put in its place.
    QTest::newRow("the home page, which does not answer")
        << QStringLiteral("/news/1.html") << QByteArray("go_home")
        << LoopbackPortal::Answer::Silence << QString();
}

// The screen goes at once, and the page that could not be opened is not tried
// again after.
void TestFailedPages::what_the_viewer_asks_for_ends_the_retries()
{
    QFETCH(QString, failed);
    QFETCH(QByteArray, command);
    QFETCH(LoopbackPortal::Answer, answer);
    QFETCH(QString, comes);
    take_the_portal_down(Down::Garbage);
    if (failed == u"/zantivo/home.htm")
        trigger("go_home");
    else
        fixture_->run_script(u"location.href = '" % failed % u"'");
    PageScreen *screen = failed_page_screen();
    QVERIFY(wait_until([screen] { return screen->isVisible(); }));
    fixture_->portal.set_answer(answer);

    const qsizetype failed_asked = asked_for(failed);
    if (command.isEmpty())
        fixture_->channel_tree()->setCurrentItem(
            fixture_->tree_row(QStringLiteral("*热门频道"), QStringLiteral("1.CCTV-5体育")));
    else
        trigger(command.constData());
    QVERIFY(wait_until([screen] { return !screen->isVisible(); }, 1000));
    if (!comes.isEmpty())
        QVERIFY(fixture_->got_beacon(u"/beacon/loaded" % comes));
    if (answer == LoopbackPortal::Answer::Garbage)
        QVERIFY(wait_until([this] { return outage_screen()->isVisible(); }));
    // Past the pauses before the next retries of the page that failed.
    keep_running(2000);
    QCOMPARE(asked_for(failed), failed_asked);
    QVERIFY(!screen->isVisible());
}

// A page that the portal answers with one of its own that says what is wrong
// (its "404" for what it does not have) is the portal's word: it is shown and
// not tried again, also once a retry of a page that could not be opened gets it.
void TestFailedPages::a_page_of_the_portal_s_own_is_left_as_it_is()
{
    const QString missing = QStringLiteral("/favicon.ico");
    PageScreen *screen = failed_page_screen();
    fixture_->run_script(u"location.href = '" % missing % u"'");
    QVERIFY(fixture_->shows_title(QStringLiteral("404")));
    keep_running(1500);
    QVERIFY(!screen->isVisible());
    QCOMPARE(asked_for(missing), 1);

    take_the_portal_down(Down::Garbage);
    trigger("reload");
    QVERIFY(wait_until([screen] { return screen->isVisible(); }));
    bring_the_portal_back(Down::Garbage);
    QVERIFY(wait_until([screen] { return !screen->isVisible(); }));
    const qsizetype asked = asked_for(missing);
    keep_running(1500);
    QCOMPARE(asked_for(missing), asked);
    QVERIFY(!screen->isVisible());
}

QTEST_MAIN(TestFailedPages)
#include "tst_failed_pages.moc"

#include "stall_judge.h"

#include <QTest>
#include <chrono>
#include <functional>
#include <optional>

using namespace std::chrono_literals;
using Time = StallJudge::Time;

namespace {

// What a channel's page shows at a reading: a player that moves on, stands or
// fails, or none in reach, and whether the engine hears the page. A player
// that has moved on since its load has started.
struct Reading
{
    bool in_reach = false;
    bool moving = false;
    bool failed = false;
    bool heard = false;
};
// The page of the load that began at `loaded_at`, read at `now`.
using PageShape = std::function<Reading(Time loaded_at, Time now)>;

constexpr Time kPlayerMadeAfter = 3s;

Reading playing()
{
    return {.in_reach = true, .moving = true};
}
// A player the page's script makes kPlayerMadeAfter the load, which plays once
// the stream flows.
Reading late_player(Time loaded_at, Time now, bool stream_flows)
{
    if (now - loaded_at < kPlayerMadeAfter)
        return {};
    return stream_flows ? playing() : Reading{.in_reach = true};
}

// The judge and the watch's part, on the default schedule: a reading each
// second and each due retry loading the page again at once. Tells each turn of
// the judge, with its time.
QStringList follow(const PageShape &page, Time until, bool loads_fail_from_the_first_try)
{
    StallJudge judge;
    const StallJudge::Schedule schedule = judge.schedule();
    QStringList turns;
    Time loaded_at = 0ms;
    int loads = 1;
    std::optional<Time> retry_at;
    judge.load_started(0ms);
    judge.load_succeeded(0ms);
    const auto took = [&](Time now, StallJudge::Turn turn) {
        const auto seconds = [](Time time) -> QString {
            return QString::number(std::chrono::duration<double>(time).count()) + u's';
        };
        switch (turn.what) {
        case StallJudge::Turn::What::Nothing:
            return;
        case StallJudge::Turn::What::TryAgain:
            turns << seconds(now) + u" try in " + seconds(turn.pause);
            retry_at = now + turn.pause;
            return;
        case StallJudge::Turn::What::Back:
            turns << seconds(now) + u" back";
            retry_at.reset();
            return;
        }
    };
    QString mark;
    bool started = false;
    for (Time now = schedule.look_every; now <= until; now += schedule.look_every) {
        if (retry_at && *retry_at <= now) {
            const Time at = *retry_at;
            retry_at.reset();
            judge.trying(at);
            judge.load_started(at);
            ++loads;
            if (loads_fail_from_the_first_try) {
                took(at, judge.load_failed());
                continue;
            }
            judge.load_succeeded(at);
            loaded_at = at;
            started = false;
        }
        if (loads_fail_from_the_first_try && loads > 1)
            continue;
        const Reading reading = page(loaded_at, now);
        if (reading.moving || mark.isNull())
            mark = QString::number(now.count());
        started = started || reading.moving;
        took(now, judge.read({.page = QString::number(loads),
                              .in_reach = reading.in_reach,
                              .mark = reading.in_reach ? mark : QString(),
                              .started = started,
                              .failed = reading.failed},
                             reading.heard, now));
    }
    return turns;
}

} // namespace

Q_DECLARE_METATYPE(PageShape)

// The turns of the judge over a channel's page that loads, plays, stops and
// is loaded again, on the real schedule.
class TestStallJudge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void the_pauses_grow_until_the_channel_plays_data();
    void the_pauses_grow_until_the_channel_plays();
};

void TestStallJudge::the_pauses_grow_until_the_channel_plays_data()
{
    QTest::addColumn<PageShape>("page");
    QTest::addColumn<bool>("loads_fail");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("turns");

    // The stream stops at 30 s and never comes back: from the stop the
    // player is found still for 6 s; each page loaded again makes its player
    // 3 s after its load, which never starts within the 20 s.
    QTest::newRow("a player made late, its stream stopped")
        << PageShape(
               [](Time loaded_at, Time now) { return late_player(loaded_at, now, now <= 30s); })
        << false << 400
        << QStringLiteral("36s try in 3s, 59s try in 10s, 89s try in 30s, 139s try in 60s, 219s "
                          "try in 60s, 299s try in 60s, 379s try in 60s");
    // The stream is back from 120 s: the page loaded at 119 s plays.
    QTest::newRow("a player made late, its stream back")
        << PageShape([](Time loaded_at, Time now) {
               return late_player(loaded_at, now, now <= 30s || now >= 120s);
           })
        << false << 200
        << QStringLiteral("36s try in 3s, 59s try in 10s, 89s try in 30s, 123s back");
    // The page loaded at 69 s plays once the stream is back, and stops again:
    // the pauses begin again at the first.
    QTest::newRow("a player made late, back and stopped again")
        << PageShape([](Time loaded_at, Time now) {
               return late_player(loaded_at, now, now <= 30s || (now >= 75s && now <= 100s));
           })
        << false << 150
        << QStringLiteral(
               "36s try in 3s, 59s try in 10s, 75s back, 106s try in 3s, 129s try in 10s");
    QTest::newRow("a failing player made 1.3 s after the load")
        << PageShape([](Time loaded_at, Time now) {
               return now - loaded_at >= 1300ms ? Reading{.in_reach = true, .failed = true}
                                                : Reading{};
           })
        << false << 250
        << QStringLiteral("2s try in 3s, 7s try in 10s, 19s try in 30s, 51s try in 60s, 113s try "
                          "in 60s, 175s try in 60s, 237s try in 60s");
    QTest::newRow("a player never made")
        << PageShape([](Time, Time) { return Reading{}; }) << false << 100
        << QStringLiteral("20s try in 3s, 43s try in 10s, 73s try in 30s");
    // Media out of the watching script's reach, which only the engine hears.
    QTest::newRow("media out of reach, heard") << PageShape([](Time loaded_at, Time now) {
        return Reading{.heard = now - loaded_at >= 2s && now <= 40s};
    }) << false << 120 << QString();
    QTest::newRow("media out of reach, heard once the stream is back")
        << PageShape([](Time loaded_at, Time now) {
               return Reading{.heard = loaded_at > 0ms && now >= 50s};
           })
        << false << 100 << QStringLiteral("20s try in 3s, 43s try in 10s, 50s back");
    // The engine hears the sound of the page shown before for a moment after
    // the next has loaded: no sign that the page loaded again plays.
    QTest::newRow("the page before heard just after a load")
        << PageShape([](Time loaded_at, Time now) {
               if (loaded_at == 0ms)
                   return now <= 30s ? playing() : Reading{.in_reach = true};
               return Reading{.heard = now - loaded_at <= 2s};
           })
        << false << 100 << QStringLiteral("36s try in 3s, 59s try in 10s, 89s try in 30s");
    QTest::newRow("a player that starts late") << PageShape([](Time, Time now) {
        return now >= 15s ? playing() : Reading{.in_reach = true};
    }) << false << 60 << QString();
    QTest::newRow("the portal gone")
        << PageShape(
               [](Time, Time now) { return now <= 10s ? playing() : Reading{.in_reach = true}; })
        << true << 200
        << QStringLiteral("16s try in 3s, 19s try in 10s, 29s try in 30s, 59s try in 60s, 119s try "
                          "in 60s, 179s try in 60s");
    // The player runs dry and goes on by itself before the retry is due.
    QTest::newRow("a stall the player gets over") << PageShape([](Time, Time now) {
        return now <= 10s || now >= 17s ? playing() : Reading{.in_reach = true};
    }) << false << 60 << QStringLiteral("16s try in 3s, 17s back");
}

void TestStallJudge::the_pauses_grow_until_the_channel_plays()
{
    QFETCH(PageShape, page);
    QFETCH(bool, loads_fail);
    QFETCH(int, seconds);
    QFETCH(QString, turns);
    QCOMPARE(follow(page, std::chrono::seconds(seconds), loads_fail).join(u", "), turns);
}

QTEST_APPLESS_MAIN(TestStallJudge)
#include "tst_stall_judge.moc"

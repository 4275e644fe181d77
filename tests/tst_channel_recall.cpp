/*
 * Plays a script of channels and pauses into ChannelRecall and checks which channel it would go
 * back to. Time comes from a variable that only the pause steps move, so a minute costs nothing
 * and the results do not depend on the machine's speed.
 */
#include "channel_recall.h"

#include <QTest>

// The channel before, for the key that goes back to it, from the channels shown
// and how long each was shown, on a clock of the test's own.
class TestChannelRecall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void the_channel_before_is_the_one_watched_last_data();
    void the_channel_before_is_the_one_watched_last();
};

// Each step: "N" the live page of N shown, "-" a page that plays none, "+S"
// S seconds pass.
void TestChannelRecall::the_channel_before_is_the_one_watched_last_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("before"); // empty: none
    // In this table five seconds count as watched and one second does not; no row tries the exact
    // limit.
    QTest::newRow("a channel watched, then another")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs} << u"33"_qs;
    QTest::newRow("nothing watched before") << QStringList{u"33"_qs, u"+5"_qs} << QString();
    QTest::newRow("the first channel shown a moment only")
        << QStringList{u"33"_qs, u"+1"_qs, u"44"_qs} << QString();
    // 484 and 485 take turns, none staying longer than one second, so 33 with its sixty seconds is
    // still the one to go back to.
    QTest::newRow("pages that bounce between two live pages")
        << QStringList{u"33"_qs,  u"+60"_qs, u"484"_qs, u"485"_qs, u"484"_qs,
                       u"485"_qs, u"+1"_qs,  u"484"_qs, u"485"_qs}
        << u"33"_qs;
    QTest::newRow("zapping past channels")
        << QStringList{u"33"_qs, u"+9"_qs, u"1"_qs, u"+1"_qs, u"44"_qs, u"+1"_qs, u"104"_qs}
        << u"33"_qs;
    QTest::newRow("the channel before played again swaps the two")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs, u"+5"_qs, u"33"_qs} << u"44"_qs;
    // The second showing of 33 lasts no time at all, yet its earlier five seconds still count once
    // 44 is back.
    QTest::newRow("swapped back at once")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs, u"+5"_qs, u"33"_qs, u"44"_qs} << u"33"_qs;
    QTest::newRow("the same channel after the home page is no change")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs, u"+5"_qs, u"-"_qs, u"+5"_qs, u"44"_qs}
        << u"33"_qs;
    QTest::newRow("watched, then the home page")
        << QStringList{u"33"_qs, u"+5"_qs, u"-"_qs} << u"33"_qs;
    QTest::newRow("the channel shown is never the one before")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs, u"+60"_qs} << u"33"_qs;
    QTest::newRow("a bounce through the channel shown before")
        << QStringList{u"33"_qs, u"+5"_qs, u"44"_qs, u"+5"_qs, u"33"_qs, u"44"_qs, u"33"_qs}
        << u"44"_qs;
}

void TestChannelRecall::the_channel_before_is_the_one_watched_last()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, before);

    // Declared before the recall object, whose clock reads it by reference, so it outlives that
    // object.
    std::chrono::steady_clock::time_point now;
    ChannelRecall recall(nullptr, [&now] { return now; });
    for (const QString &step : steps) {
        if (step.startsWith(u'+'))
            now += std::chrono::seconds(step.sliced(1).toInt());
        else if (step == u"-")
            recall.channel_shown({}, {});
        else
            recall.channel_shown(step, u"频道 " % step);
    }
    // No channel to go back to reads as an empty number, which matches the empty column. The title
    // has to come back along with its number.
    const std::optional<ChannelRecall::Channel> recalled = recall.before();
    QCOMPARE(recalled ? recalled->number : QString(), before);
    if (recalled)
        QCOMPARE(recalled->title, u"频道 " % before);
}

// No application object is created, as neither a window nor an event loop is needed.
QTEST_APPLESS_MAIN(TestChannelRecall)
#include "tst_channel_recall.moc"

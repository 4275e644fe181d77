/*
 * Feeds flag strings to EngineSwitches and checks which switches it finds and how it writes them
 * back after an entry is added. The later cases run set_engine_flags() and
 * bound_engine_allocator() on this process's own environment and read the variables again. Each of
 * them sets or clears its variable first, so the outcome doesn't depend on the order of the cases.
 */
#include "engine_allocator.h"
#include "engine_flags.h"
#include "engine_switches.h"

#include <QTest>

// The engine's switches are read as the engine reads them, in one place: the
// program's additions leave the user's own switches in charge, and the sandbox
// check sees the switches the engine sees. The engine takes each list switch
// once, the last one given: an entry of the program's must join the user's
// list, not stand beside it.
class TestEngineFlags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void the_switches_are_those_the_engine_sees_data();
    void the_switches_are_those_the_engine_sees();
    void an_entry_joins_the_list_of_its_switch_data();
    void an_entry_joins_the_list_of_its_switch();
    void the_users_flags_are_kept_data();
    void the_users_flags_are_kept();
    void the_engine_keeps_to_two_allocator_arenas_unless_the_user_chose();
};

void TestEngineFlags::the_switches_are_those_the_engine_sees_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("has_it");

    QTest::newRow("two dashes") << QByteArray("--a --no-sandbox") << true;
    QTest::newRow("one dash") << QByteArray("-no-sandbox") << true;
    QTest::newRow("quoted") << QByteArray("\"--no-sandbox\"") << true;
    // Only the presence of the name counts for has(); the value after the equals sign does not
    // matter.
    QTest::newRow("with a value") << QByteArray("--no-sandbox=1") << true;
    QTest::newRow("runs of blanks") << QByteArray("  --a   --no-sandbox  ") << true;
    // Names are compared whole, so a longer name that merely begins the same is another switch.
    QTest::newRow("a longer name") << QByteArray("--no-sandboxing") << false;
    QTest::newRow("in another's value") << QByteArray("--js-flags=--no-sandbox") << false;
    // The quotes hold the blank inside one argument, so the second pair of dashes is still part of
    // the value of js-flags. Splitting at each blank would wrongly find the switch.
    QTest::newRow("in quotes with a blank")
        << QByteArray("\"--js-flags=--a --no-sandbox\"") << false;
    // A bare pair of dashes ends the switches; what follows is a plain argument.
    QTest::newRow("after the end of the switches") << QByteArray("-- --no-sandbox") << false;
    QTest::newRow("no flags") << QByteArray() << false;
}

void TestEngineFlags::the_switches_are_those_the_engine_sees()
{
    QFETCH(QByteArray, flags);
    QFETCH(bool, has_it);
    // The name is given without dashes, which lets one call match both the one-dash and the
    // two-dash spelling.
    QCOMPARE(EngineSwitches(flags).has("no-sandbox"), has_it);
}

void TestEngineFlags::an_entry_joins_the_list_of_its_switch_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no flags") << QByteArray() << QByteArray("--disable-features=Mine");
    QTest::newRow("other flags") << QByteArray("--js-flags=--a")
                                 << QByteArray("--js-flags=--a --disable-features=Mine");
    QTest::newRow("a list of the user's")
        << QByteArray("--js-flags=--a --disable-features=Theirs --b")
        << QByteArray("--js-flags=--a --disable-features=Theirs,Mine --b");
    // An entry already in the list is not added a second time, and the order of the list stays.
    QTest::newRow("a list that has it") << QByteArray("--disable-features=Mine,Theirs")
                                        << QByteArray("--disable-features=Mine,Theirs");
    // An empty list takes the entry without a comma in front of it.
    QTest::newRow("an empty list")
        << QByteArray("--disable-features=") << QByteArray("--disable-features=Mine");
    QTest::newRow("another switch's list")
        << QByteArray("--disable-blink-features=Theirs")
        << QByteArray("--disable-blink-features=Theirs --disable-features=Mine");
    QTest::newRow("a list with one dash")
        << QByteArray("-disable-features=Theirs") << QByteArray("-disable-features=Theirs,Mine");
    // The entry joins the last of the two lists, the one that counts; the first is left as
    // written.
    QTest::newRow("the list given twice")
        << QByteArray("--disable-features=First --disable-features=Last")
        << QByteArray("--disable-features=First --disable-features=Last,Mine");
    // Quotes are taken off on reading and put back only round an argument that contains a blank,
    // so they vanish here. In the next row they move out to enclose the whole switch.
    QTest::newRow("a quoted list") << QByteArray("--disable-features=\"Theirs\"")
                                   << QByteArray("--disable-features=Theirs,Mine");
    QTest::newRow("a value with a blank")
        << QByteArray("--user-agent=\"A --disable-features=X\"")
        << QByteArray("\"--user-agent=A --disable-features=X\" --disable-features=Mine");
    // A new switch must go before the bare dashes, since behind them it would be read as an
    // argument.
    QTest::newRow("arguments after the switches")
        << QByteArray("--a -- --disable-features=Theirs")
        << QByteArray("--a --disable-features=Mine -- --disable-features=Theirs");
}

void TestEngineFlags::an_entry_joins_the_list_of_its_switch()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, expected);
    EngineSwitches switches(flags);
    switches.add_to_list("disable-features", "Mine");
    QCOMPARE(switches.flags(), expected);
}

void TestEngineFlags::the_users_flags_are_kept_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("expected");

    // The video limit of 400 stays, the entry joins the user's own list in place, and only the
    // switches the user left out are appended at the end.
    QTest::newRow("the user's values")
        << QByteArray("--js-flags=--max-old-space-size=32 "
                      "--mse-video-buffer-size-limit-mb=400 "
                      "--disable-features=Theirs")
        << QByteArray("--js-flags=--max-old-space-size=32 "
                      "--mse-video-buffer-size-limit-mb=400 "
                      "--disable-features=Theirs,HardwareMediaKeyHandling "
                      "--mse-audio-buffer-size-limit-mb=2 "
                      "--disable-blink-features=PictureInPictureAPI");
    // Switches with one dash count as given, so none of the three is added again in the two-dash
    // form.
    QTest::newRow("written with one dash and in quotes")
        << QByteArray("-js-flags=\"--stack-size=900 --max-lazy\" "
                      "-mse-video-buffer-size-limit-mb=400 -mse-audio-buffer-size-limit-mb=4")
        << QByteArray("\"-js-flags=--stack-size=900 --max-lazy\" "
                      "-mse-video-buffer-size-limit-mb=400 -mse-audio-buffer-size-limit-mb=4 "
                      "--disable-features=HardwareMediaKeyHandling "
                      "--disable-blink-features=PictureInPictureAPI");
}

void TestEngineFlags::the_users_flags_are_kept()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, expected);
    // The variable is both input and output: set_engine_flags() reads it and writes the merged
    // switches back.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    set_engine_flags();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), expected);
}

void TestEngineFlags::the_engine_keeps_to_two_allocator_arenas_unless_the_user_chose()
{
    // A value inherited from the shell that runs the test would otherwise be taken for the user's
    // choice, and the default of 2 would not appear.
    qunsetenv("MALLOC_ARENA_MAX");
    bound_engine_allocator();
    QCOMPARE(qgetenv("MALLOC_ARENA_MAX"), QByteArray("2"));
    qputenv("MALLOC_ARENA_MAX", "8");
    bound_engine_allocator();
    QCOMPARE(qgetenv("MALLOC_ARENA_MAX"), QByteArray("8"));
}

// These cases need no widgets, so a plain core application is enough and no display is required.
QTEST_GUILESS_MAIN(TestEngineFlags)
#include "tst_engine_flags.moc"

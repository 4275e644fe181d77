#include "engine_allocator.h"
#include "engine_flags.h"

#include <QTest>

// The engine takes each list switch once, the last one given: an entry of the
// program's must join the user's list, not stand beside it.
class TestEngineFlags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void an_entry_joins_the_list_of_its_switch_data();
    void an_entry_joins_the_list_of_its_switch();
    void the_users_flags_are_kept();
    void the_engine_keeps_to_two_allocator_arenas_unless_the_user_chose();
};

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
    QTest::newRow("a list that has it") << QByteArray("--disable-features=Mine,Theirs")
                                        << QByteArray("--disable-features=Mine,Theirs");
    QTest::newRow("an empty list")
        << QByteArray("--disable-features=") << QByteArray("--disable-features=Mine");
    QTest::newRow("another switch's list")
        << QByteArray("--disable-blink-features=Theirs")
        << QByteArray("--disable-blink-features=Theirs --disable-features=Mine");
}

void TestEngineFlags::an_entry_joins_the_list_of_its_switch()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, expected);
    QCOMPARE(with_list_entry(flags, "--disable-features", "Mine"), expected);
}

void TestEngineFlags::the_users_flags_are_kept()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--js-flags=--max-old-space-size=32 "
                                          "--mse-video-buffer-size-limit-mb=400 "
                                          "--disable-features=Theirs");
    set_engine_flags();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
             QByteArray("--js-flags=--max-old-space-size=32 "
                        "--mse-video-buffer-size-limit-mb=400 "
                        "--disable-features=Theirs,HardwareMediaKeyHandling "
                        "--mse-audio-buffer-size-limit-mb=2 "
                        "--disable-blink-features=PictureInPictureAPI"));
}

void TestEngineFlags::the_engine_keeps_to_two_allocator_arenas_unless_the_user_chose()
{
    qunsetenv("MALLOC_ARENA_MAX");
    bound_engine_allocator();
    QCOMPARE(qgetenv("MALLOC_ARENA_MAX"), QByteArray("2"));
    qputenv("MALLOC_ARENA_MAX", "8");
    bound_engine_allocator();
    QCOMPARE(qgetenv("MALLOC_ARENA_MAX"), QByteArray("8"));
}

QTEST_GUILESS_MAIN(TestEngineFlags)
#include "tst_engine_flags.moc"

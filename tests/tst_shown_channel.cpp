/*
 * Replays short scripts of viewer requests and page loads on a ShownChannel and checks what it
 * told last. Each data row holds the steps and the number and title expected at the end; the test
 * runs the steps in order while a spy gathers the shown signals. Signals before the last are not
 * compared, so a row may pass through other channels on its way.
 */
#include "shown_channel.h"

#include <QSignalSpy>
#include <QTest>

// The channel the page shown plays, from what the viewer asks for and what the
// page browser reports of its loads, in the orders the engine reports them.
class TestShownChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void follows_the_page_shown_data();
    void follows_the_page_shown();
};

namespace {

const SiteAddresses
    kAddresses({QStringLiteral("http://portal.test"), QStringLiteral("http://bare.test"),
                QStringLiteral("http://product.test"), QStringLiteral("http://guide.test")});

QUrl live(const char *number)
{
    return QUrl(kAddresses.live_page(QString::fromLatin1(number)));
}

const QUrl kHome(kAddresses.home_page());

} // namespace

// Each step: "ask N TITLE", "start ADDRESS" or "end ADDRESS".
void TestShownChannel::follows_the_page_shown_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    const QString live44 = live("44").toString();
    const QString live33 = live("33").toString();
    const QString home = kHome.toString();
    QTest::newRow("a row asked for")
        << QStringList{u"ask 44 44.CCTV-新闻"_qs, u"start "_qs + live44, u"end "_qs + live44}
        << u"44"_qs << u"44.CCTV-新闻"_qs;
    // The load of 44 starts before the request for it arrives. The request must not outlive that
    // visit: going home still has to leave number and title empty.
    QTest::newRow("its load begun before it is told")
        << QStringList{u"start "_qs + live44, u"ask 44 44.CCTV-新闻"_qs, u"end "_qs + live44,
                       u"start "_qs + home, u"end "_qs + home}
        << QString() << QString();
    // Home was already loading when 44 was asked for, so its late end must not wipe out 44.
    QTest::newRow("the end of the page before comes late")
        << QStringList{u"start "_qs + home, u"ask 44 44.CCTV-新闻"_qs, u"end "_qs + home}
        << u"44"_qs << u"44.CCTV-新闻"_qs;
    // No step carries the title expected for 33, so ShownChannel has to supply it and drop the one
    // asked for with 44.
    QTest::newRow("a link to another channel, under its first row's name")
        << QStringList{u"ask 44 44.CCTV-新闻"_qs, u"start "_qs + live44, u"end "_qs + live44,
                       u"start "_qs + live33, u"end "_qs + live33}
        << u"33"_qs << u"33.CCTV-1综合"_qs;
    QTest::newRow("the portal sends it on to another channel's page")
        << QStringList{u"ask 44 44.CCTV-新闻"_qs, u"start "_qs + live44, u"end "_qs + live33}
        << u"33"_qs << u"33.CCTV-1综合"_qs;
    QTest::newRow("the home page plays none")
        << QStringList{u"ask 44 44.CCTV-新闻"_qs, u"start "_qs + live44, u"end "_qs + live44,
                       u"start "_qs + home, u"end "_qs + home}
        << QString() << QString();
}

void TestShownChannel::follows_the_page_shown()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, number);
    QFETCH(QString, title);
    ShownChannel shown(kAddresses, nullptr);
    QSignalSpy told(&shown, &ShownChannel::shown);
    for (const QString &step : steps) {
        // Splits at each blank, so a title or address in a step must contain none: "ask 44
        // 44.CCTV-新闻" gives the verb, the number and the title.
        const QStringList words = step.split(u' ');
        if (words[0] == u"ask")
            shown.channel_asked_for(words[1], words[2]);
        else if (words[0] == u"start")
            shown.load_started(QUrl(words[1]));
        else
            shown.load_ended(QUrl(words[1]));
    }
    // constLast() needs a filled list, so a ShownChannel that told nothing fails here first.
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.constLast(), (QVariantList{number, title}));
}

QTEST_APPLESS_MAIN(TestShownChannel)
#include "tst_shown_channel.moc"

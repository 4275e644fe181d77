/*
 * Replays short scripts of page events and channel requests against a fresh ShownChannel and
 * compares where it ends up. A table row holds the script as lines of text, which the test method
 * splits into words and turns into calls in the same order. Only the last announcement of the
 * shown signal is compared, together with the number and title the object then holds, so what it
 * tells in between is left open.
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

// This has to stand above kHome, which is built from it: constants in one file are initialised
// from top to bottom.
const SiteAddresses
    kAddresses({QStringLiteral("http://portal.test"), QStringLiteral("http://bare.test"),
                QStringLiteral("http://product.test"), QStringLiteral("http://guide.test")});

QUrl live(const char *number)
{
    return QUrl(kAddresses.live_page(QString::fromLatin1(number)));
}

const QUrl kHome(kAddresses.home_page());

} // namespace

// Each step: "ask N TITLE" (the viewer plays a channel), "go ADDRESS" (the page
// browser goes there), "redirect ADDRESS" (the portal sends that load on) or
// "end ADDRESS" (a load ends there).
void TestShownChannel::follows_the_page_shown_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    const QString live44 = live("44").toString();
    const QString live33 = live("33").toString();
    const QString player44 = u"http://portal.test/player/44.html"_qs;
    const QString player33 = u"http://portal.test/player/33.html"_qs;
    const QString home = kHome.toString();
    const QString ask44 = u"ask 44 44.CCTV-新闻"_qs;
    const QString news = u"44.CCTV-新闻"_qs;
    // The QString return type makes these helpers hand back finished text even where + builds a
    // lazy QStringBuilder, which can refer to temporaries that are gone after the return.
    const auto go = [](const QString &address) -> QString { return u"go "_qs + address; };
    const auto redirect = [](const QString &address) -> QString {
        return u"redirect "_qs + address;
    };
    const auto end = [](const QString &address) -> QString { return u"end "_qs + address; };
    QTest::newRow("a row asked for")
        << QStringList{go(live44), ask44, end(live44)} << u"44"_qs << news;
    QTest::newRow("asked for before its page is requested")
        << QStringList{ask44, go(live44), end(live44)} << u"44"_qs << news;
    // An end that names the page before must not take the channel away from the newer load.
    QTest::newRow("the end of the page before comes late")
        << QStringList{go(home), ask44, end(home)} << u"44"_qs << news;
    // The engine may tell one end for two loads that overlap, with the address
    // of the first.
    QTest::newRow("the end of the channel before comes after the next is requested")
        << QStringList{go(live33), u"ask 33 33.CCTV-1综合"_qs, go(live44), ask44, end(live33)}
        << u"44"_qs << news;
    // The address given to the end is stale here too, yet the link's channel 33 wins. No step asks
    // for 33, so its title has to come from ShownChannel itself.
    QTest::newRow("a link's load told ended at the address before")
        << QStringList{go(live44), ask44, end(live44), go(live33), end(live44)} << u"33"_qs
        << u"33.CCTV-1综合"_qs;
    QTest::newRow("a link to another channel, under its first row's name")
        << QStringList{go(live44), ask44, end(live44), go(live33), end(live33)} << u"33"_qs
        << u"33.CCTV-1综合"_qs;
    // A redirect to another live page overrides the request: both the number and the title asked
    // for with 44 are dropped.
    QTest::newRow("the portal sends it on to another channel's page")
        << QStringList{go(live44), ask44, redirect(live33), end(live33)} << u"33"_qs
        << u"33.CCTV-1综合"_qs;
    QTest::newRow("the home page plays none")
        << QStringList{go(live44), ask44, end(live44), go(home), end(home)} << QString()
        << QString();
    // The player's address is no live page, so the channel has to be carried over from the live
    // page that was redirected.
    QTest::newRow("sent on to a player's page")
        << QStringList{go(live44), ask44, redirect(player44), end(player44)} << u"44"_qs << news;
    // The end comes with a fragment that the redirect did not have, and the channel must survive
    // that difference.
    QTest::newRow("sent on to a player's page, its load failed there")
        << QStringList{go(live44), ask44, redirect(player44), end(player44 + u"#failed"_qs)}
        << u"44"_qs << news;
    QTest::newRow("sent on, then to the home page")
        << QStringList{go(live44), ask44, redirect(player44), end(player44), go(home), end(home)}
        << QString() << QString();
    QTest::newRow("a link in the page, sent on to a player's page")
        << QStringList{go(home), end(home), go(live44), redirect(player44), end(player44)}
        << u"44"_qs << news;
    // Going to the player's address again keeps 44, because a redirect from the live page led
    // there before.
    QTest::newRow("the player's page reloaded")
        << QStringList{go(live44),    ask44,        redirect(player44),
                       end(player44), go(player44), end(player44)}
        << u"44"_qs << news;
    QTest::newRow("the player's page asked for again before its load ended")
        << QStringList{go(home),           end(home),    go(live44),
                       redirect(player44), go(player44), end(player44)}
        << u"44"_qs << news;
    // Player 33 was tied to channel 33 by its redirect, but the request for 44 comes in between.
    // Going back to that player's address then gives no channel, neither 33 nor 44.
    QTest::newRow("another channel asked for, the player's page before reached by a link")
        << QStringList{go(live33), redirect(player33), end(player33), go(live44),
                       ask44,      go(player33),       end(player33)}
        << QString() << QString();
    // No redirect leads from live page 44 to this player, so the 44 in its address alone does not
    // make it a channel.
    QTest::newRow("the player's page reached by a link of its own")
        << QStringList{go(live44), ask44, end(live44), go(player44), end(player44)} << QString()
        << QString();
    QTest::newRow("a page sent on to a live page")
        << QStringList{go(home), end(home), go(u"http://portal.test/go/44"_qs), redirect(live44),
                       end(live44)}
        << u"44"_qs << news;
    // Port 80 is the default for http, so addresses with and without it must count as the same:
    // the last step ends the load without the port.
    QTest::newRow("the live page's root with its default port")
        << QStringList{go(home), end(home), go(u"http://portal.test:80/live/44.html"_qs),
                       redirect(u"http://portal.test:80/player/44.html"_qs), end(player44)}
        << u"44"_qs << news;
    QTest::newRow("another site's live page plays none")
        << QStringList{go(live44), ask44, end(live44), go(u"http://other.test/live/33.html"_qs),
                       end(u"http://other.test/live/33.html"_qs)}
        << QString() << QString();
}

void TestShownChannel::follows_the_page_shown()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, number);
    QFETCH(QString, title);
    ShownChannel shown(kAddresses, nullptr);
    // The spy has to be connected before the first step, or announcements made during the steps
    // would be missed.
    QSignalSpy told(&shown, &ShownChannel::shown);
    for (const QString &step : steps) {
        // Splitting at blanks leaves the title whole only while it has none itself; a title with a
        // blank would lose everything after it.
        const QStringList words = step.split(u' ');
        if (words[0] == u"ask")
            shown.channel_asked_for(words[1], words[2]);
        else if (words[0] == u"go")
            shown.page_requested(QUrl(words[1]));
        else if (words[0] == u"redirect")
            shown.redirected(QUrl(words[1]));
        else
            shown.load_ended(QUrl(words[1]));
    }
    // constLast needs a list that is not empty, and QVERIFY returns from the method before it is
    // reached otherwise.
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.constLast(), (QVariantList{number, title}));
    QCOMPARE(shown.number(), number);
    QCOMPARE(shown.title(), title);
}

QTEST_APPLESS_MAIN(TestShownChannel)
#include "tst_shown_channel.moc"

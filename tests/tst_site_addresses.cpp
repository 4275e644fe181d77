/*
 * Checks the addresses built from four site roots, and the way back from a live page's address to
 * its channel number. Building is literal: whatever text is given as the number is joined in
 * unchanged. Reading back is strict and gives an empty string unless the address is a live page of
 * the first root with a number of acceptable length. The two directions therefore do not mirror
 * each other for odd input, and the tables pin down both.
 */
#include "site_addresses.h"

#include <QTest>

class TestSiteAddresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addresses_data();
    void addresses();
    void live_page_joins_the_number_verbatim_data();
    void live_page_joins_the_number_verbatim();
    void a_live_page_names_its_number_data();
    void a_live_page_names_its_number();
};

namespace {

// Each root has its own host, and the first also has a port, so a page built on the wrong root or
// without the port shows up as a mismatch.
const SiteAddresses
    kAddresses({QStringLiteral("http://portal.test:8080"), QStringLiteral("http://bare.test"),
                QStringLiteral("https://product.test"), QStringLiteral("https://guide.test")});

} // namespace

void TestSiteAddresses::addresses_data()
{
    // The column already holds the built address, since the rows call kAddresses while the table
    // is filled; the test method only compares.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("home page") << kAddresses.home_page()
                               << QStringLiteral("http://portal.test:8080/zantivo/home.htm");
    QTest::newRow("channel list") << kAddresses.channel_list()
                                  << QStringLiteral("http://portal.test:8080/tvlist.html");
    QTest::newRow("channel search")
        << kAddresses.channel_search() << QStringLiteral("http://bare.test/admin/soso.asp");
    QTest::newRow("tv guide") << kAddresses.tv_guide()
                              << QStringLiteral("https://guide.test/pg.jsp");
    QTest::newRow("official site")
        << kAddresses.official_site() << QStringLiteral("https://product.test/");
    QTest::newRow("feedback") << kAddresses.feedback()
                              << QStringLiteral("http://portal.test:8080/group.htm");
    QTest::newRow("plug-in download")
        << kAddresses.plugin_download() << QStringLiteral("http://portal.test:8080/soft.html");
    QTest::newRow("advertising contact")
        << kAddresses.advertising_contact() << QStringLiteral("http://portal.test:8080/cs.htm");
}

void TestSiteAddresses::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(address, expected);
}

void TestSiteAddresses::live_page_joins_the_number_verbatim_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("channel 33") << QStringLiteral("33")
                                << QStringLiteral("http://portal.test:8080/live/33.html");
    // An empty number is not refused here: the result is still an address, with nothing before
    // .html.
    QTest::newRow("empty") << QString() << QStringLiteral("http://portal.test:8080/live/.html");
    QTest::newRow("prompt") << QStringLiteral("请输入频道编号")
                            << QStringLiteral("http://portal.test:8080/live/请输入频道编号.html");
    // The blanks at both ends stay, so a caller that wants them gone has to trim the number first.
    QTest::newRow("blanks kept") << QStringLiteral(" 5 ")
                                 << QStringLiteral("http://portal.test:8080/live/ 5 .html");
}

void TestSiteAddresses::live_page_joins_the_number_verbatim()
{
    QFETCH(QString, number);
    QFETCH(QString, expected);
    QCOMPARE(kAddresses.live_page(number), expected);
}

void TestSiteAddresses::a_live_page_names_its_number_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::newRow("channel 33") << QStringLiteral("http://portal.test:8080/live/33.html")
                                << QStringLiteral("33");
    // Neither the query nor the fragment is part of the path, so /live/44.html still gives 44.
    QTest::newRow("a fragment and a query")
        << QStringLiteral("http://portal.test:8080/live/44.html?line=2#player")
        << QStringLiteral("44");
    // QUrl puts the scheme and the host in lower case when it parses, so capitals there make no
    // difference.
    QTest::newRow("the host in capitals")
        << QStringLiteral("HTTP://PORTAL.test:8080/live/5.html") << QStringLiteral("5");
    QTest::newRow("the home page") << kAddresses.home_page() << QString();
    // The port is part of the root: 8081 instead of 8080 makes it another site.
    QTest::newRow("another port") << QStringLiteral("http://portal.test:8081/live/33.html")
                                  << QString();
    QTest::newRow("another host") << QStringLiteral("http://bare.test/live/33.html") << QString();
    QTest::newRow("no number") << QStringLiteral("http://portal.test:8080/live/.html") << QString();
    // live_page accepts this text, but it has no digits and must not come back as a channel
    // number.
    QTest::newRow("the prompt") << kAddresses.live_page(QStringLiteral("请输入频道编号"))
                                << QString();
    // The number has to be followed directly by .html; digits that are merely a folder in the path
    // do not count.
    QTest::newRow("a page under the live path")
        << QStringLiteral("http://portal.test:8080/live/33/1080p/index.html") << QString();
    // As many digits as a channel number has, and no more.
    const auto with_digits = [](qsizetype count) {
        return kAddresses.live_page(QString(count, u'7'));
    };
    QTest::newRow("the most digits") << with_digits(SiteAddresses::kMostNumberDigits)
                                     << QString(SiteAddresses::kMostNumberDigits, u'7');
    // The zeros fill all but two of the allowed digits and 33 fills the rest. They come back too,
    // so the number is handled as text and zeros count towards the limit.
    QTest::newRow("the most digits, leading zeros among them")
        << kAddresses.live_page(QString(SiteAddresses::kMostNumberDigits - 2, u'0') % u"33")
        << QString(SiteAddresses::kMostNumberDigits - 2, u'0') % u"33";
    QTest::newRow("a digit too many")
        << with_digits(SiteAddresses::kMostNumberDigits + 1) << QString();
    // Far past the limit the answer is the same empty string as for one digit too many.
    QTest::newRow("60 000 digits") << with_digits(60000) << QString();
}

void TestSiteAddresses::a_live_page_names_its_number()
{
    QFETCH(QString, address);
    QFETCH(QString, number);
    QCOMPARE(kAddresses.live_page_number(QUrl(address)), number);
}

// No application object is created, so what is tested here has to work without one.
QTEST_APPLESS_MAIN(TestSiteAddresses)
#include "tst_site_addresses.moc"

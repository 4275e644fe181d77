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
};

namespace {

const SiteAddresses
    kAddresses({QStringLiteral("http://portal.test:8080"), QStringLiteral("http://bare.test"),
                QStringLiteral("https://product.test"), QStringLiteral("https://guide.test")});

} // namespace

void TestSiteAddresses::addresses_data()
{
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
    QTest::newRow("empty") << QString() << QStringLiteral("http://portal.test:8080/live/.html");
    QTest::newRow("prompt") << QStringLiteral("请输入频道编号")
                            << QStringLiteral("http://portal.test:8080/live/请输入频道编号.html");
    QTest::newRow("blanks kept") << QStringLiteral(" 5 ")
                                 << QStringLiteral("http://portal.test:8080/live/ 5 .html");
}

void TestSiteAddresses::live_page_joins_the_number_verbatim()
{
    QFETCH(QString, number);
    QFETCH(QString, expected);
    QCOMPARE(kAddresses.live_page(number), expected);
}

QTEST_APPLESS_MAIN(TestSiteAddresses)
#include "tst_site_addresses.moc"

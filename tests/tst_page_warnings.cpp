/*
 * Catches what Qt logs and checks which messages get through and in what form. keep_message stores
 * each message that reaches it in one shared list, init() empties that list before each test and
 * data row, and the tests then log messages and read the list. The handler is installed before
 * route_page_warnings is called, and each test that sets the process-wide filter rules clears them
 * again.
 */
#include "event_wait.h"
#include "page_warnings.h"

#include <QLoggingCategory>
#include <QTest>
#include <chrono>

namespace {

struct Message
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<Message> &messages()
{
    static QList<Message> messages;
    return messages;
}

void keep_message(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The category is copied into a QByteArray, since the context holds only a pointer to it.
    messages().append({type, context.category, text});
}

constexpr std::chrono::milliseconds kPeriod{500};

void warn(const QString &text)
{
    // Goes through %s so that a percent sign in the text is not read as a format.
    qWarning("%s", qUtf8Printable(text));
}

} // namespace

// Qt's warnings that quote what a page named show as a page's console does:
// only when asked for, then cleaned and so many a period. Every other message
// goes on as it was.
class TestPageWarnings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(keep_message);
        route_page_warnings(kPeriod);
    }
    void init() { messages().clear(); }

    void a_warning_quoting_a_page_shows_when_asked_for_cleaned_and_bounded();
    void other_messages_go_on_as_they_were_data();
    void other_messages_go_on_as_they_were();
};

void TestPageWarnings::a_warning_quoting_a_page_shows_when_asked_for_cleaned_and_bounded()
{
    // Escape characters, a bell and a line break stand inside the quoted name, and 400 letters
    // take the text past the 300 characters checked below.
    const QString quoting = u"QResource '/\x1b]0;title\x07\x1b[2J\nzantivo: forged " %
                            QString(400, u'x') % u"' not found or is empty";
    for (int i = 0; i < 10; ++i)
        warn(quoting);
    // With the category off, these are dropped altogether, not kept as plain warnings.
    QCOMPARE(messages().size(), 0);

    QLoggingCategory::setFilterRules(QStringLiteral("zantivo.page.console.info=true"));
    // A new period begins with the first line after the last one ended.
    keep_running(int(kPeriod.count()) + 100);
    for (int i = 0; i < 250; ++i)
        warn(quoting);
    QCOMPARE(messages().size(), kPageWarningsAllowed);
    keep_running(int(kPeriod.count()) + 100);
    warn(quoting);
    // Cleared before the checks, because a failed QCOMPARE returns from the function at once.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(messages().size(), kPageWarningsAllowed + 1);
    for (const Message &message : std::as_const(messages())) {
        QCOMPARE(message.type, QtInfoMsg);
        QCOMPARE(message.category, QByteArray("zantivo.page.console"));
        QVERIFY2(message.text.startsWith(u"QResource '/"), qPrintable(message.text));
        QVERIFY2(message.text.size() <= 300, qPrintable(message.text));
        for (const QChar character : {QChar(0x1b), QChar(7), QChar(u'\n')})
            QVERIFY2(!message.text.contains(character), qPrintable(message.text));
    }
}

void TestPageWarnings::other_messages_go_on_as_they_were_data()
{
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("a warning") << QtWarningMsg << QStringLiteral("zantivo: \x1b[1mbold");
    // Only the beginning matches here, and in the next row only the type differs; neither may be
    // taken for a page's warning.
    QTest::newRow("a warning that begins alike")
        << QtWarningMsg << QStringLiteral("QResource '/x' is read");
    QTest::newRow("the same words, not as a warning")
        << QtInfoMsg << QStringLiteral("QResource '/x' not found or is empty");
}

void TestPageWarnings::other_messages_go_on_as_they_were()
{
    QFETCH(QtMsgType, type);
    QFETCH(QString, text);
    QLoggingCategory::setFilterRules(QStringLiteral("zantivo.page.console.info=true"));
    if (type == QtWarningMsg)
        warn(text);
    else
        qInfo("%s", qUtf8Printable(text));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().constFirst().type, type);
    QCOMPARE(messages().constFirst().category, QByteArray("default"));
    QCOMPARE(messages().constFirst().text, text);
}

QTEST_MAIN(TestPageWarnings)
#include "tst_page_warnings.moc"

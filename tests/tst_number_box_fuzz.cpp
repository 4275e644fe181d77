#include "portal_pages.h"
#include "window_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

// Thousands of random edits of the number box, the way a user (or a confused
// input method) could make them: whatever goes in, the box holds ASCII digits
// or the prompt, and nothing but a live page of such a number is ever loaded.
class TestNumberBoxFuzz : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    void random_edits_keep_the_box_to_a_number_data();
    void random_edits_keep_the_box_to_a_number();
    void the_prompt_put_back_keeps_other_text_out_data();
    void the_prompt_put_back_keeps_other_text_out();

private:
    enum class Way
    {
        Keys,
        InputMethod,
        Paste
    };

    QString random_text(int longest);
    void type(const QString &text, Way way);
    void press_editing_key();
    void select_tree_row();

    QRandomGenerator random_;
};

namespace {

const QString kPrompt = QStringLiteral("请输入频道编号");
// Typed runs stay shorter: each key lays the whole line out again.
constexpr int kLongestTyped = 400;
constexpr int kLongestPasted = 6000;
constexpr int kLoadMilliseconds = 30000;
constexpr int kTrailSteps = 12;

// The text with everything but printable ASCII written as \u escapes.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text.left(40))
        out += c >= u' ' && c <= u'~'
                   ? QString(c)
                   : u"\\u" % QString::number(c.unicode(), 16).rightJustified(4, u'0');
    return text.size() > 40 ? out % u"..." : out;
}

// Whether the portal answers this path with a page (and not, say, a video).
bool is_page(const QString &path)
{
    const QByteArray response = portal_response(path.toUtf8());
    return response.left(response.indexOf("\r\n\r\n")).contains("Content-Type: text/html");
}

bool is_number_or_empty(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Not a character: half of a pair, as a broken clipboard can hold.
constexpr char32_t kLoneSurrogate = 0xd800;

// Characters that look like, or stand next to, a digit, by the group they are
// drawn from.
const QList<QList<char32_t>> kAlphabets = {
    {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'},
    {U'a', U'Z', U'x', U'e', U'E', U'O', U'l', U'I'},
    {U' ', U'\t', U'\u00a0', U'\u3000', U'\u2009', U'\u200b', U'\ufeff'},
    {U'-', U'+', U'.', U',', U'#', U'%', U'/', U'\\', U'?', U'&', U'=', U'"', U'\''},
    {U'\uff10', U'\uff11', U'\uff19', U'\u0660', U'\u0663',     U'\u06f4',     U'\u0965',
     U'\u096b', U'\u09e7', U'\u0e53', U'\u1040', U'\u00b2',     U'\u00b9',     U'\u2460',
     U'\u2167', U'\u4e00', U'\u96f6', U'\u4e94', U'\U0001d7ce', U'\U0001d7d8', U'\U0001f51f'},
    {U'\0', U'\n', U'\r', U'\x1b', U'\x7f', U'\u0085', U'\u200e', U'\u202e', U'\u0301', U'\ufffd',
     kLoneSurrogate},
};

} // namespace

QString TestNumberBoxFuzz::random_text(int longest)
{
    QString text;
    // Mostly short strings, now and then a very long run of one kind.
    const bool long_run = random_.bounded(20) == 0;
    const int length = long_run ? random_.bounded(longest / 2, longest) : random_.bounded(0, 12);
    const int fixed_alphabet = long_run ? random_.bounded(int(kAlphabets.size())) : -1;
    for (int i = 0; i < length; ++i) {
        const QList<char32_t> &alphabet = kAlphabets.at(
            fixed_alphabet >= 0 ? fixed_alphabet : random_.bounded(int(kAlphabets.size())));
        const char32_t code = alphabet.at(random_.bounded(int(alphabet.size())));
        if (code == kLoneSurrogate)
            text += QChar(char16_t(kLoneSurrogate));
        else
            text += QString::fromUcs4(&code, 1);
    }
    return text;
}

void TestNumberBoxFuzz::type(const QString &text, Way way)
{
    QLineEdit *box = fixture_->number_box();
    switch (way) {
    case Way::Keys: {
        // One key event per character; a character beyond the basic plane
        // comes as its surrogate pair, as the platform delivers it.
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key_text = text.mid(i, n);
            i += n - 1;
            const QChar first = key_text.at(0);
            const int key = first >= u'0' && first <= u'9' ? Qt::Key_0 + (first.unicode() - u'0')
                            : first == u' '                ? int(Qt::Key_Space)
                                                           : int(Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), key_text, Qt::NoModifier);
        }
        break;
    }
    case Way::InputMethod: {
        // An input method (pinyin and the like) commits whole strings at once.
        QInputMethodEvent preedit(text, {});
        QCoreApplication::sendEvent(box, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
        break;
    }
    case Way::Paste:
        QGuiApplication::clipboard()->setText(text);
        if (random_.bounded(2))
            box->paste();
        else
            QTest::keySequence(box, QKeySequence::Paste);
        break;
    }
}

void TestNumberBoxFuzz::press_editing_key()
{
    static const QList<QKeySequence> keys = {
        QKeySequence(Qt::Key_Backspace),
        QKeySequence(Qt::Key_Delete),
        QKeySequence(Qt::Key_Left),
        QKeySequence(Qt::Key_Right),
        QKeySequence(Qt::Key_Home),
        QKeySequence(Qt::Key_End),
        QKeySequence::SelectAll,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Cut,
        QKeySequence::Copy,
        QKeySequence(Qt::SHIFT | Qt::Key_Left),
        QKeySequence(Qt::SHIFT | Qt::Key_Home),
    };
    QTest::keySequence(fixture_->number_box(), keys.at(random_.bounded(int(keys.size()))));
}

void TestNumberBoxFuzz::select_tree_row()
{
    // A group row puts the prompt back into the box, with the caret after it
    // and nothing selected; a channel row puts its number in and plays it.
    QTreeWidget *tree = fixture_->channel_tree();
    QTreeWidgetItem *item = tree->topLevelItem(random_.bounded(tree->topLevelItemCount()));
    while (item->childCount() && random_.bounded(3))
        item = item->child(random_.bounded(item->childCount()));
    tree->setCurrentItem(item);
}

void TestNumberBoxFuzz::random_edits_keep_the_box_to_a_number_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::newRow("seed 1") << 1u << 1500;
    QTest::newRow("seed 20240611") << 20240611u << 1500;
}

void TestNumberBoxFuzz::random_edits_keep_the_box_to_a_number()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    random_.seed(seed);
    QLineEdit *box = fixture_->number_box();
    QWebEngineView *view = fixture_->page_browser();
    QSignalSpy url_changes(view, &QWebEngineView::urlChanged);
    QStringList loaded;
    // The list lives as long as this case, and so does what fills it.
    const QObject listening;
    connect(&fixture_->portal, &LoopbackPortal::beacon, &listening,
            [&loaded](const QString &path) { loaded << path; });
    const QUrl home = view->url();
    static const QRegularExpression live_path(QStringLiteral("^/live/([0-9]+)\\.html$"));

    QSet<QString> played; // every number the box held when it was played
    QString last_played;  // what the page should show in the end
    QStringList trail;    // the last few steps, to tell what led to a failure
    for (int step = 0; step < steps; ++step) {
        const int roll = random_.bounded(100);
        QString done;
        if (roll < 30) {
            const QString text = random_text(kLongestTyped);
            type(text, Way::Keys);
            done = u"type " % escaped(text);
        } else if (roll < 40) {
            const QString text = random_text(kLongestPasted);
            type(text, Way::InputMethod);
            done = u"commit " % escaped(text);
        } else if (roll < 60) {
            const QString text = random_text(kLongestPasted);
            type(text, Way::Paste);
            done = u"paste " % escaped(text);
        } else if (roll < 72) {
            press_editing_key();
            done = QStringLiteral("editing key");
        } else if (roll < 82) {
            const QPoint at(random_.bounded(box->width()), random_.bounded(box->height()));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
            done = QStringLiteral("click");
        } else if (roll < 97) {
            const QString held = box->text();
            if (!held.isEmpty() && is_number_or_empty(held)) {
                played << held;
                last_played = held;
            }
            const int way = random_.bounded(5);
            if (way < 2)
                QTest::keyClick(box, Qt::Key_Return);
            else if (way < 4)
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::mouseClick(fixture_->play_button(), Qt::LeftButton);
            done = (way < 4 ? QStringLiteral("Enter on ") : QStringLiteral("play button on ")) %
                   escaped(held);
        } else {
            select_tree_row();
            const QString held = box->text();
            if (!held.isEmpty() && is_number_or_empty(held)) {
                played << held;
                last_played = held;
            }
            done = u"tree row, box " % escaped(held);
        }
        trail << done;
        if (trail.size() > kTrailSteps)
            trail.removeFirst();
        const QString held = box->text();
        QVERIFY2(held == kPrompt || is_number_or_empty(held),
                 qPrintable(u"step " % QString::number(step) % u": the box holds \"" %
                            escaped(held) % u"\" after\n  " % trail.join(u"\n  ")));
        // The engine takes each navigation as it comes, without waiting for any.
        QCoreApplication::processEvents();
    }

    // The last number played is the page that shows once the engine has gone
    // through every navigation before it. (Its title would do for a short
    // number, but the engine cuts titles at 4096 characters.)
    if (!last_played.isEmpty()) {
        const QString path = u"/live/" % last_played % u".html";
        QVERIFY2(wait_until([&] { return loaded.contains(u"/beacon/loaded" % path); },
                            kLoadMilliseconds),
                 qPrintable(view->url().toString().left(80)));
        QCOMPARE(view->url().path(), path);
    } else {
        QCOMPARE(view->url(), home);
    }

    // Every page the view went to, as the view tells it and as the portal saw
    // it: the home page, or the live page of a number played.
    const auto played_page = [&](const QUrl &url) {
        const QRegularExpressionMatch live = live_path.match(url.path());
        return url.host() == home.host() && url.port() == home.port() && !url.hasQuery() &&
               !url.hasFragment() &&
               (url.path() == home.path() ||
                (live.hasMatch() && played.contains(live.captured(1))));
    };
    for (const QList<QVariant> &change : std::as_const(url_changes)) {
        const QUrl url = change.constFirst().toUrl();
        QVERIFY2(played_page(url), qPrintable(u"the view showed " % url.toString().left(200)));
    }
    const QStringList paths = fixture_->portal.requested_paths();
    QCOMPARE(paths.constFirst(), home.path());
    for (const QString &path : paths) {
        // What the pages load besides themselves, such as a video, is no page.
        if (is_page(path))
            QVERIFY2(played_page(QUrl(home.resolved(QUrl(path)))),
                     qPrintable(u"the portal was asked for " % path.left(200)));
    }
}

// The two ways the prompt comes back after a click emptied the box, a group row
// (then Tab back into the box) and undo, each with the ways text goes in. The
// random run meets these first; here each shows on its own.
void TestNumberBoxFuzz::the_prompt_put_back_keeps_other_text_out_data()
{
    QTest::addColumn<QString>("back_by");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("text");
    const QString group_row = QStringLiteral("group row");
    const QString undo = QStringLiteral("undo");
    for (const QString &back_by : {group_row, undo}) {
        const QByteArray by = back_by.toUtf8();
        QTest::addRow("%s, typed letter", by.constData())
            << back_by << int(Way::Keys) << QStringLiteral("a");
        QTest::addRow("%s, typed full-width digit", by.constData())
            << back_by << int(Way::Keys) << QStringLiteral("１");
        QTest::addRow("%s, input method", by.constData())
            << back_by << int(Way::InputMethod) << QStringLiteral("一二");
        QTest::addRow("%s, pasted", by.constData())
            << back_by << int(Way::Paste) << QStringLiteral("x-1");
    }
}

void TestNumberBoxFuzz::the_prompt_put_back_keeps_other_text_out()
{
    QFETCH(QString, back_by);
    QFETCH(int, way);
    QFETCH(QString, text);
    QLineEdit *box = fixture_->number_box();
    QTest::mouseClick(box, Qt::LeftButton);
    if (back_by == u"group row") {
        QTreeWidget *tree = fixture_->channel_tree();
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(1));
        // Tab from the tree back into the box, which selects all it holds.
        box->setFocus(Qt::TabFocusReason);
    } else {
        // The click's emptying is an edit of its own, and undoing it is a keystroke.
        QTest::keySequence(box, QKeySequence::Undo);
    }
    QCOMPARE(box->text(), kPrompt);
    // Over the prompt, which both ways leave selected, then after it.
    type(text, Way(way));
    QVERIFY2(box->text() == kPrompt || box->text().isEmpty(), qPrintable(escaped(box->text())));
    box->end(false);
    type(text, Way(way));
    QVERIFY2(box->text() == kPrompt || box->text().isEmpty(), qPrintable(escaped(box->text())));
}

QTEST_MAIN(TestNumberBoxFuzz)
#include "tst_number_box_fuzz.moc"

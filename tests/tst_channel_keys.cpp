/*
 * Covers channel switching by keys at two levels. One case gives key_role() hand-made actions and
 * key events and checks how it sorts them; the others press keys in the real window and check the
 * page requested, the number box and the status line. The window cases first play a known channel
 * with play_row(), whose request is taken at once, so that the next request belongs to the key
 * under test. The data tables name controls in words, which control() turns into widgets.
 */
#include "channel_recall.h"
#include "key_role.h"
#include "main_window.h"
#include "media_session.h"
#include "window_test.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

// The keys that switch channels in the window, and the way back to the
// channel before, whichever way each channel was chosen. (Those for a page
// that fills the screen are tried on the real binary.)
class TestChannelKeys : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void a_key_is_known_by_its_role_data();
    void a_key_is_known_by_its_role();
    void the_channel_keys_step_from_any_control_data();
    void the_channel_keys_step_from_any_control();
    void digits_begin_a_number_where_no_text_field_has_the_focus_data();
    void digits_begin_a_number_where_no_text_field_has_the_focus();
    void the_channel_before_comes_back_however_it_was_chosen_data();
    void the_channel_before_comes_back_however_it_was_chosen();

private:
    QWidget *control(const QString &name) const;
    void play_row(const QString &label);
    void press(const QKeySequence &key, QWidget *where) const;
};

// Any name other than the first three means the page, so a misspelt one in a data table would
// quietly test the page as well. For the page it is the view's focus proxy that takes the keys.
QWidget *TestChannelKeys::control(const QString &name) const
{
    if (name == u"number box")
        return fixture_->number_box();
    if (name == u"tree")
        return fixture_->channel_tree();
    if (name == u"button")
        return fixture_->play_button();
    return fixture_->page_browser()->focusProxy();
}

// Making a row current plays it. The number is the part of the label before the first dot:
// "104.湖南卫视" has to ask for /live/104.html. Only labels under *热门频道 are looked up.
void TestChannelKeys::play_row(const QString &label)
{
    fixture_->channel_tree()->setCurrentItem(
        fixture_->tree_row(QStringLiteral("*热门频道"), label));
    QVERIFY(fixture_->next_request_is(u"/live/" % label.section(u'.', 0, 0) % u".html"));
}

// Only the first combination of the sequence is sent, so a sequence of several strokes would be
// cut short. The event goes straight to the given widget, as a press followed by a release.
void TestChannelKeys::press(const QKeySequence &key, QWidget *where) const
{
    where->setFocus();
    // Keys with no text of their own, as a remote's are, given as they are.
    const QKeyCombination combination = key[0];
    QTest::sendKeyEvent(QTest::Click, where, combination.key(), QString(),
                        combination.keyboardModifiers());
}

// Each key is tried twice, in the window and in full screen. Window commands keep their role in
// both; a plain digit or Enter is a TV key in full screen only.
void TestChannelKeys::a_key_is_known_by_its_role_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("full_screen");
    QTest::addColumn<KeyRole>("role");
    // Adds the modifier that keys of the numeric keypad carry. The actions are bound without it,
    // so key_role() has to match the keypad's 5 with an action for plain 5.
    const auto keypad = [](Qt::KeyboardModifiers modifiers, Qt::Key key) {
        return QKeyCombination(modifiers | Qt::KeypadModifier, key);
    };
    for (const bool full_screen : {false, true}) {
        const char *where = full_screen ? "full screen" : "the window";
        QTest::addRow("F6 in %s", where)
            << QKeyCombination(Qt::Key_F6) << full_screen << KeyRole::WindowCommand;
        QTest::addRow("Ctrl+PgDn in %s", where)
            << QKeyCombination(Qt::CTRL, Qt::Key_PageDown) << full_screen << KeyRole::WindowCommand;
        QTest::addRow("Ctrl+PgDn of the keypad in %s", where)
            << keypad(Qt::ControlModifier, Qt::Key_PageDown) << full_screen
            << KeyRole::WindowCommand;
        const KeyRole tv_key = full_screen ? KeyRole::TvKey : KeyRole::Other;
        QTest::addRow("5 in %s", where) << QKeyCombination(Qt::Key_5) << full_screen << tv_key;
        QTest::addRow("5 of the keypad in %s", where)
            << keypad(Qt::NoModifier, Qt::Key_5) << full_screen << tv_key;
        QTest::addRow("Enter of the keypad in %s", where)
            << keypad(Qt::NoModifier, Qt::Key_Enter) << full_screen << tv_key;
        // Other modifiers do count: Ctrl+5 is not the TV key 5, even in full screen.
        QTest::addRow("Ctrl+5 in %s", where)
            << QKeyCombination(Qt::CTRL, Qt::Key_5) << full_screen << KeyRole::Other;
        QTest::addRow("a letter in %s", where)
            << QKeyCombination(Qt::Key_A) << full_screen << KeyRole::Other;
    }
}

// The window's commands and the TV keys that act while a page fills the
// screen, as the page browser carries them.
void TestChannelKeys::a_key_is_known_by_its_role()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, full_screen);
    QFETCH(KeyRole, role);
    // Owns the actions made below, which go with it at the end of each data row.
    QObject owner;
    QList<QAction *> actions;
    const auto add = [&](const QList<QKeySequence> &keys, Qt::ShortcutContext context) {
        auto *action = new QAction(&owner);
        action->setShortcuts(keys);
        action->setShortcutContext(context);
        // The shortcut context separates the two kinds: window commands are enabled throughout,
        // the keys bound to a widget only in full screen. This is how the "full_screen" column
        // reaches key_role(), which is not told of it otherwise.
        action->setEnabled(context == Qt::WindowShortcut || full_screen);
        actions << action;
    };
    add({Qt::Key_F6}, Qt::WindowShortcut);
    add({QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        Qt::WindowShortcut);
    add({Qt::Key_5}, Qt::WidgetWithChildrenShortcut);
    // Return and the keypad's Enter are different keys in Qt, so each has an action.
    add({Qt::Key_Return}, Qt::WidgetWithChildrenShortcut);
    add({Qt::Key_Enter}, Qt::WidgetWithChildrenShortcut);
    // The event is only built and handed over, never sent, so no window takes part in this case.
    const QKeyEvent pressed(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCOMPARE(key_role(actions, pressed), role);
}

// Four keys in three places give twelve rows. Down means the next row of the list and up the one
// before it.
void TestChannelKeys::the_channel_keys_step_from_any_control_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("plays");
    // The neighbours of 1.CCTV-5体育 under *热门频道, where the order is 33, 1, 44.
    const QString next = QStringLiteral("44.CCTV-新闻");
    const QString previous = QStringLiteral("33.CCTV-1综合");
    for (const QString &focus :
         {QStringLiteral("number box"), QStringLiteral("tree"), QStringLiteral("page")}) {
        QTest::addRow("Ctrl+PgDn in the %s", qPrintable(focus))
            << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << focus << next;
        QTest::addRow("Ctrl+PgUp in the %s", qPrintable(focus))
            << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << focus << previous;
        QTest::addRow("channel down in the %s", qPrintable(focus))
            << QKeySequence(Qt::Key_ChannelDown) << focus << next;
        QTest::addRow("channel up in the %s", qPrintable(focus))
            << QKeySequence(Qt::Key_ChannelUp) << focus << previous;
    }
}

// As a click on the neighbouring row would: the status line, the number box
// and the page follow.
void TestChannelKeys::the_channel_keys_step_from_any_control()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, plays);
    // The starting row has a channel on either side, so neither direction meets the edge of the
    // group.
    play_row(QStringLiteral("1.CCTV-5体育"));
    press(key, control(focus));
    QVERIFY(fixture_->next_request_is(u"/live/" % plays.section(u'.', 0, 0) % u".html"));
    QCOMPARE(fixture_->status_label()->text(), u"正在播放：" % plays);
    QCOMPARE(fixture_->number_box()->text(), plays.section(u'.', 0, 0));
}

// The number box is left out, since digits typed there are ordinary input. The play button is in,
// as a control that takes no text.
void TestChannelKeys::digits_begin_a_number_where_no_text_field_has_the_focus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the tree") << QStringLiteral("tree");
    QTest::newRow("the play button") << QStringLiteral("button");
    QTest::newRow("the page") << QStringLiteral("page");
}

// Into the number box, as if typed there, and Enter plays: not the tree's own
// search for a row that starts with the digits typed (5 finds 512).
void TestChannelKeys::digits_begin_a_number_where_no_text_field_has_the_focus()
{
    QFETCH(QString, focus);
    // Leaves the channel's own number, 1, in the box. The digit typed next has to replace it: 5
    // and then 1 must give 51, not 151.
    play_row(QStringLiteral("1.CCTV-5体育"));
    QWidget *where = control(focus);
    where->setFocus();
    QVERIFY(wait_until([where] { return where->hasFocus(); }));
    // Unlike press(), this sends the digit with its text, as a keyboard does.
    QTest::keyClicks(where, QStringLiteral("5"));
    // The first digit must have moved the focus, which is why the second one is typed into the box
    // itself.
    QVERIFY(fixture_->number_box()->hasFocus());
    QTest::keyClicks(fixture_->number_box(), QStringLiteral("1"));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("51"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/51.html")));
}

// "way" picks how the second channel is chosen and "second" is its number. The panel and the key
// both step on from 33 and so reach 1. Number 999 has no row in the tree and still has to be
// remembered.
void TestChannelKeys::the_channel_before_comes_back_however_it_was_chosen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("second");
    QTest::newRow("a row") << QStringLiteral("row") << QStringLiteral("104");
    QTest::newRow("a typed number") << QStringLiteral("number") << QStringLiteral("73");
    QTest::newRow("a number in no row") << QStringLiteral("number") << QStringLiteral("999");
    QTest::newRow("the media panel") << QStringLiteral("panel") << QStringLiteral("1");
    QTest::newRow("a channel key") << QStringLiteral("key") << QStringLiteral("1");
}

// The key goes back to the channel before, and again back: the two swap.
void TestChannelKeys::the_channel_before_comes_back_however_it_was_chosen()
{
    QFETCH(QString, way);
    QFETCH(QString, second);
    // Takes the portal's next request, so each channel change below needs a call of its own, in
    // order.
    const auto requested = [this](const QString &number) {
        return fixture_->next_request_is(u"/live/" % number % u".html");
    };
    // Each channel counts as watched as soon as it is shown.
    fixture_->window->findChild<ChannelRecall *>()->set_watched_after(std::chrono::milliseconds(0));
    play_row(QStringLiteral("33.CCTV-1综合"));
    if (way == u"row") {
        play_row(QStringLiteral("104.湖南卫视"));
    } else if (way == u"number") {
        fixture_->number_box()->setText(second);
        QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
        QVERIFY(requested(second));
    } else if (way == u"panel") {
        // Called on the media session directly; no key or click is involved.
        fixture_->window->media_session()->next();
        QVERIFY(requested(second));
    } else {
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown), fixture_->channel_tree());
        QVERIFY(requested(second));
    }
    // Pressed three times, in the number box, the tree and the page, so it is tried from each.
    // With 104 as the second channel the requests run 33, 104, 33, 104, 33.
    const QKeySequence before(Qt::CTRL | Qt::Key_L);
    press(before, fixture_->number_box());
    QVERIFY(requested(QStringLiteral("33")));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：33.CCTV-1综合"));
    press(before, fixture_->channel_tree());
    QVERIFY(requested(second));
    // The box is filled from the number, so this holds for 999 as well, which has no row to take
    // it from.
    QCOMPARE(fixture_->number_box()->text(), second);
    press(before, fixture_->page_browser()->focusProxy());
    QVERIFY(requested(QStringLiteral("33")));
}

QTEST_MAIN(TestChannelKeys)
#include "tst_channel_keys.moc"

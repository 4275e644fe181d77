#pragma once

#include <QByteArray>
#include <array>

// What a live page does besides playing a short clip: nothing, the worst that
// a hostile portal page could do to the window it is shown in, or, instead of
// the clip, play the portal's live stream as a broadcaster's site does.
enum class LiveExtra
{
    None,
    Alerts,         // a thousand alert()s as it loads
    Confirms,       // likewise confirm()
    Prompts,        // likewise prompt()
    HoldsOnLeaving, // asks "leave this page?" once clicked
    OutsideLink,    // the whole page is a mailto: link
    OutsideScript,  // a click sends the page to a magnet: address
    EatsMemory,     // once loaded, takes memory until its renderer dies
    Hangs,          // once loaded, runs a script that never ends
    Sounds,         // also plays a tone, as a channel plays its sound
    // Each click in the page opens one of the engine's pickers from the
    // page's own mousedown handler: for a file, a colour, a date.
    ChoosesAFile,
    ChoosesAColour,
    ChoosesADate,
    ChoosesADateLater, // a click has the page open a date picker itself later, over and over
    ChoosesFromAList,  // a list of the portal's lines, <select>, at the page's top right
    LoopsOnLeaving,    // loops for ever in its pagehide handler
    FloodsTheConsole,  // writes thousands of console lines a second, escapes and all
    StoresData,        // uses IndexedDB, the Cache API and the origin-private file system
    AsksForLogin,      // the live page answers 401 with a Basic login challenge
    WritesClipboard,   // a click copies a command of the page's, a move over it selects it
    AsksForResources,  // asks for the program's qrc: resources: many images, a frame, itself
    BusyOnRelease,     // a line of text; each release of the mouse keeps it busy 3 s
    SelectsOnRelease,  // a line of text; its first press 3 s late, each release selects its own
    // A line of text and a hidden command, which the page selects as Control
    // goes down and as its menu is asked for; or as the mouse is dragged over
    // the line, whose own selecting the page stops.
    SelectsOnKeys,
    SelectsWhileDragged,
    BusyWorkers, // once loaded, starts 16 Web Workers that each spin for ever
    // Has a search field that it keeps focused, and reports what is typed in
    // it; its full-screen button fills the screen with the whole page.
    KeepsAFieldFocused,
    // Over the whole page, an element whose title (the tooltip where the mouse
    // rests) is markup, a table nested 400 deep, or 4 MB of plain text in
    // 40 000 lines.
    RichToolTip,
    LongToolTip,
    TakesDrops,          // reads what is dropped on it: a file's contents, or its own text
    ConfirmsAsTheEngine, // confirm()s in the engine's own "leave this page?" words
    // Media that the document's own elements do not show: the player sits in a
    // frame of the same site or in a closed shadow root, or the page has no
    // player element and sounds a tone from an Audio() in no document or from
    // the Web Audio API. The last kind plays its player again whenever it is
    // paused, and its tone too.
    FramedPlayer,
    ShadowedPlayer,
    DetachedAudio,
    WebAudio,
    PlaysOnPause,
    // Once playing, flips its muted player between playing and paused as fast
    // as it can for four seconds, then leaves it paused and reports that.
    FlipsPlayAndPause,
    // The live pages of the two kBouncingChannels send the browser on to each
    // other as soon as each has loaded, for ever; the other live pages play as
    // usual.
    Bounces,
    // For a page that comes filling the screen: the player in a frame of the
    // same site beside a silent advert in the page, or in an open shadow root.
    FramedPlayerAndAdvert,
    OpenShadowedPlayer,
    Stream, // plays the live stream with a script player, hls.js
    // The stream's page beside a smaller video of the page's own, which fails
    // (an advert that does not come), or plays a moment and then stands (a
    // preview); beside a larger silent video that plays on (an advert); the
    // stream's player starting only kSlowStartMilliseconds after
    // the page has loaded; the player made by the page's script only
    // kMadeLateMilliseconds after the load; and the live page sending the
    // browser on to the stream's page under another address,
    // /player/<number>.html.
    StreamFailedAdvert,
    StreamPausedPreview,
    StreamLargerAdvert,
    // The stream's page whose full-screen button fills the screen with the
    // player's box, a list of renditions over the picture.
    StreamPlayerList,
    StreamSlowStart,
    StreamMadeLate,
    StreamRedirected,
    // A live page whose script makes, kFailingPlayerMilliseconds after the
    // load, a player whose media never come; and one that never makes one.
    FailingPlayerMadeLate,
    PlayerNeverMade,
    // For the benchmark, the stream's page, which goes on to the next channel
    // number this long after its first frame.
    StreamWatched,
    StreamZapped,
    // For the soak, the pages of the channels below kSoakWatchedChannels play
    // on, and those of the others go on after kSoakedMilliseconds: a hundred
    // channel changes an hour.
    StreamSoaked,
};
inline constexpr std::array<int, 2> kBouncingChannels{484, 485};
inline constexpr int kSlowStartMilliseconds = 8000;
inline constexpr int kMadeLateMilliseconds = 3000;
inline constexpr int kFailingPlayerMilliseconds = 1300;
inline constexpr int kWatchedMilliseconds = 13000;
inline constexpr int kZappedMilliseconds = 500;
inline constexpr int kSoakedMilliseconds = 36000;
inline constexpr int kSoakWatchedChannels = 100;

// The names that the demo portal takes for the kinds above, "none" first.
LiveExtra live_extra_named(const QByteArray &name, bool *known);

// The live stream: 2-second H.264 and AAC segments in MPEG-TS, on a playlist
// whose window of segments moves on with the clock and loops the material.
inline constexpr int kSegmentSeconds = 2;
inline constexpr int kSegmentsInWindow = 6;

// The picture of the live stream that the stream's pages play: 1280x720, or
// 1920x1080 at twice the bit rate (H.264 high profile), each under its own path.
enum class StreamPicture
{
    Hd720,
    Hd1080,
};

// The page the portal answers for a request path, as a whole HTTP response.
QByteArray portal_response(const QByteArray &path, LiveExtra extra = LiveExtra::None,
                           StreamPicture picture = StreamPicture::Hd720);
// The portal's answer for what it does not have.
QByteArray not_found_response();

#pragma once

#include <QByteArray>

// What a live page does besides playing: nothing, or the worst that a hostile
// portal page could do to the window it is shown in.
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
};

// The names that the demo portal takes for the kinds above, "none" first.
LiveExtra live_extra_named(const QByteArray &name, bool *known);

// The page the portal answers for a request path, as a whole HTTP response.
QByteArray portal_response(const QByteArray &path, LiveExtra extra = LiveExtra::None);

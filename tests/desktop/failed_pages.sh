#!/usr/bin/env bash
# The portal is not there when Zantivo starts, and goes away again later: for
# the home page that cannot be opened Zantivo shows its own screen, never the
# engine's error page, and the home page comes by itself once the portal is
# back, or at once on F5.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The page browser's part of the window, 502 × 456, in the screens' own blue,
# which neither the engine's error page nor a demo page shows.
screen_pixels() {
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -fill black +opaque '#101d2e' -fill white -opaque '#101d2e' \
        -format '%[fx:round(mean * w * h)]' info:
}
screen_covers_the_page() { [ "$(screen_pixels)" -gt $((502 * 456 * 9 / 10)) ]; }
screen_gone() { [ "$(screen_pixels)" -eq 0 ]; }

start_desktop
start_zantivo
frame_becomes "$FULL_FRAME"
eventually screen_covers_the_page || fail "no screen of Zantivo's own stood in for the home page"
start_portal
# The first retry comes 10 s after the failure.
within 15 portal_was_asked_for /beacon/loaded/zantivo/home.htm ||
    fail "the home page did not come by itself once the portal was back"
eventually screen_gone || fail "the screen stayed over the home page"

kill "$PORTAL_PID"
wait "$PORTAL_PID" || true
xdotool key F6
eventually screen_covers_the_page || fail "no screen of Zantivo's own stood in for the home page on F6"
start_portal
xdotool key F5
# Well before the retry that is due.
within 5 portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "F5 did not try at once"
eventually screen_gone || fail "the screen stayed over the home page after F5"
close_zantivo "after the home page came back"

#!/usr/bin/env bash
# The portal goes away while a channel plays, and comes back on the same port:
# the same channel plays again by itself, with the program's own screen over
# the page while it reconnects, and the window answers all along.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The outage screen's background is a blue of its own, which no demo page shows.
notice_pixels() {
    import -window "$WINDOW" "$WORK/window.png"
    convert "$WORK/window.png" -fill black +opaque '#101d2e' -fill white -opaque '#101d2e' \
        -format '%[fx:int(mean*w*h)]' info:
}
notice_shows() { [ "$(notice_pixels)" -gt 1000 ]; }
notice_gone() { [ "$(notice_pixels)" -eq 0 ]; }

start_watching_33
notice_gone || fail "the notice shows while 33 plays"

kill "$PORTAL_PID"
wait "$PORTAL_PID" || true
within 60 notice_shows || fail "no notice while the portal is gone"
xdotool key F1
frame_becomes "$COMPACT_FRAME"
xdotool key F2
frame_becomes "$FULL_FRAME"
notice_shows || fail "the notice went while the portal is still gone"

start_portal stream
within 120 portal_was_asked_for /beacon/first-frame/live/33.html ||
    fail "33 did not play again once the portal was back"
other_pages=$(grep -x '/live/[0-9]*\.html' "$WORK/portal.log" | grep -vxF /live/33.html || true)
[ -z "$other_pages" ] || fail "other channels were asked for: $other_pages"
within 30 notice_gone || fail "the notice stayed once 33 played again"
close_zantivo "after reconnecting"

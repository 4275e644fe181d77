#!/usr/bin/env bash
# The portal goes away while a channel fills the screen, and comes back on the
# same port: Zantivo's own screen covers the picture while it reconnects, with
# no page of the engine's to be seen, the page keeps filling the screen through
# every retry, and the channel plays on there once it is back.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_watching_33
xdotool mousemove --window "$WINDOW" 200 200 click --repeat 2 --delay 80 1 # the picture
eventually portal_was_asked_for /beacon/full-screen/live/33.html || fail "33 did not fill the screen"
eventually full_screen_view || fail "the view did not fill the screen"
outage_gone || fail "the outage screen shows while 33 plays"

kill "$PORTAL_PID"
wait "$PORTAL_PID" || true
within 60 outage_covers_the_screen || fail "the outage screen did not cover the screen"
# Through the first retries, each of which finds the portal gone.
sleep 15
outage_covers_the_screen || fail "the outage screen went while the portal is still gone"
full_screen_view || fail "a retry put the view back into the window"

start_portal stream
within 120 portal_was_asked_for /beacon/first-frame/live/33.html ||
    fail "33 did not play again once the portal was back"
within 30 outage_gone || fail "the outage screen stayed once 33 played again"
full_screen_view || fail "33 came back in the window"
close_zantivo "after the outage"

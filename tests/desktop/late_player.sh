#!/usr/bin/env bash
# On the program's own schedule: the stream of a channel whose page's script
# makes its player only a few seconds after the load stops for a while. Right
# after each load no player is in reach, which is no sign that the channel
# plays: Zantivo's own screen covers the page from the first stop until the
# channel plays again, filling the screen and in the window once the viewer
# has left the full screen, the pauses between the tries grow, and the channel
# plays once its stream is back.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# Zantivo's screen over what the window shows of the page, words and all: its
# blue, and the white of its text, which the page's own text under it cannot be.
outage_covers_the_window() {
    awk "BEGIN {exit !($(outage_share "$WINDOW") > 0.5)}" &&
        [ "$(convert "$WORK/outage.png" -fill black +opaque '#f4f6fa' -fill white \
            -opaque '#f4f6fa' -format '%[fx:int(mean*w*h)]' info:)" -gt 300 ]
}
played_again() { [ "$(grep -cxF /beacon/first-frame/live/33.html "$WORK/portal.log")" -ge 2 ]; }

start_watching_33 stream-made-late
xdotool mousemove --window "$WINDOW" 200 200 click --repeat 2 --delay 80 1 # the picture
eventually portal_was_asked_for /beacon/full-screen/live/33.html || fail "33 did not fill the screen"
eventually full_screen_view || fail "the view did not fill the screen"

ask_portal /demo/stream/stopped
within 60 outage_covers_the_screen || fail "the outage screen did not cover the screen"

# The loads of the page from here on, and when each came.
loads=("$(loaded_count /live/33.html)")
load_times=("$SECONDS")
covered=outage_covers_the_screen
while [ ${#loads[@]} -lt 3 ]; do
    $covered || fail "the outage screen went while the stream is still stopped (${#loads[@]} loads)"
    if [ "$(loaded_count /live/33.html)" -gt "${loads[-1]}" ]; then
        loads+=("$(loaded_count /live/33.html)")
        load_times+=("$SECONDS")
    fi
    # Once the first try has loaded the page again, the viewer leaves the full
    # screen.
    if [ ${#loads[@]} -eq 2 ] && [ "$covered" = outage_covers_the_screen ]; then
        sleep 5
        xdotool key Escape
        eventually no_full_screen_view || fail "Esc left the page filling the screen"
        covered=outage_covers_the_window
    fi
    [ $SECONDS -lt 150 ] || fail "too few tries: loads at ${load_times[*]} s"
    sleep 0.5
done
# The first try comes 3 s after the stop is found, the second 20 s of start
# time and 10 s later: a pause that did not grow would bring it after 23 s.
[ $((load_times[2] - load_times[1])) -ge 27 ] ||
    fail "the pauses did not grow: loads at ${load_times[*]} s"

# The stream comes back while the second try's page makes its player.
ask_portal /demo/stream/flowing
within 60 played_again || fail "33 did not play again once its stream was back"
within 30 outage_gone || fail "the outage screen stayed once 33 played again"
close_zantivo "after the stall"

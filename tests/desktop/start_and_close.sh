#!/usr/bin/env bash
# The real binary started and closed again and again, while a channel's live
# stream is still loading (odd rounds) or already plays (even rounds): each
# time the window closes, Zantivo ends with status 0 and prints nothing.
# Usage: start_and_close.sh ZANTIVO DEMO_PORTAL PORT [ROUNDS, default 100]
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
ROUNDS=${4:-100}

start_desktop
start_portal stream

for ((round = 1; round <= ROUNDS; round++)); do
    start_zantivo
    eventually loaded_more_than /zantivo/home.htm $((round - 1)) ||
        fail "the home page did not load (round $round)"
    # The number box has the focus with its prompt selected.
    xdotool type --delay 20 "$round"
    xdotool key Return
    if ((round % 2)); then
        eventually portal_was_asked_for "/live/$round.html" ||
            fail "channel $round was not asked for (round $round)"
    else
        eventually portal_was_asked_for "/beacon/first-frame/live/$round.html" ||
            fail "channel $round did not play (round $round)"
    fi
    close_zantivo "round $round"
done
echo "PASS: $ROUNDS starts and closes"

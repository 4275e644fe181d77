#!/usr/bin/env bash
# The real binary started and ended again and again, while a channel's live
# stream is still loading (odd rounds) or already plays (even rounds), each two
# rounds ended another way: the window closed, or SIGTERM, SIGINT or SIGHUP,
# as a desktop session or a terminal sends them. Each time Zantivo ends with
# status 0, prints nothing, and takes its scratch folder away with it. Then,
# while Zantivo closes on a SIGINT, a second SIGINT ends it at once, as Ctrl+C
# ends a program that takes its time to close (here a page that loops for ever
# as it is left, whose unloading Zantivo waits a second for).
# Usage: start_and_close.sh ZANTIVO DEMO_PORTAL PORT [ROUNDS, default 100]
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
ROUNDS=${4:-100}
# The signal each two rounds end with, where not the window's close.
ENDINGS=("" TERM INT HUP)

scratch_folders() { compgen -G "$XDG_RUNTIME_DIR/zantivo-*" || true; }

start_desktop
start_portal stream

for ((round = 1; round <= ROUNDS; round++)); do
    start_zantivo
    eventually loaded_more_than /zantivo/home.htm $((round - 1)) ||
        fail "the home page did not load (round $round)"
    [ "$(scratch_folders | wc -l)" -eq 1 ] ||
        fail "round $round: scratch folders in the runtime folder: $(scratch_folders)"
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
    close_zantivo "round $round" "${ENDINGS[(round - 1) / 2 % ${#ENDINGS[@]}]}"
    [ -z "$(scratch_folders)" ] || fail "round $round left $(scratch_folders)"
done

kill "$PORTAL_PID"
wait "$PORTAL_PID" 2>/dev/null || true
start_portal loops-on-leaving
start_zantivo
eventually loaded_more_than /zantivo/home.htm 0 || fail "the home page did not load"
xdotool type --delay 20 33
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/live/33.html || fail "33 did not load"
kill -s INT "$ZANTIVO_PID"
# Closing: the window goes first, the page is left once it has looped a second.
eventually hidden || fail "the first SIGINT did not close the window"
kill -s INT "$ZANTIVO_PID" 2>/dev/null || fail "Zantivo ended before the second SIGINT came"
status=0
wait "$ZANTIVO_PID" || status=$?
[ "$status" -eq $((128 + $(kill -l INT))) ] ||
    fail "after a second SIGINT while closing Zantivo ended with status $status"
echo "PASS: $ROUNDS starts and ends, and a second SIGINT while closing"

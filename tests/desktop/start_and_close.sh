#!/usr/bin/env bash
# The real binary started and ended again and again, while a channel's live
# stream is still loading (odd rounds) or already plays (even rounds), each two
# rounds ended another way: the window closed, or SIGTERM, SIGINT or SIGHUP,
# as a desktop session or a terminal sends them. Each time Zantivo ends with
# status 0, prints nothing, and takes its scratch folder away with it.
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
echo "PASS: $ROUNDS starts and ends"

# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh --soak: six programs on live TV at once for SOAK_MINUTES, their
# memory read every minute.

source "$BENCH/lib/measure.sh"

# "label kind channel": who soaks, and on which channel's page it starts: one
# below WATCHED_BELOW plays on, one above goes on every CHANGE_SECONDS through
# the 200 channels up to the next soaker's.
SOAKERS=("A A 1" "B B 2" "C C 3" "A+changes A 100" "B+changes B 300" "C+changes C 500")

# All soakers at once on one display, each in a window of its own side by side
# with the others (the engine stops drawing a page that it finds covered); every
# minute the memory of each, and of each kind of process it has.
soak() {
    local entry channel minute started kind window slot=0 column row
    declare -A soak_pids
    start_portal stream-soaked
    for entry in "${SOAKERS[@]}"; do
        read -r LABEL KIND channel <<<"$entry"
        VARIANT_ENV=()
        if [ "$KIND" = A ]; then
            # On one session bus, a second Zantivo would hand its start to the first.
            start_bus
            VARIANT_ENV=("DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS")
        fi
        start_on_channel "$channel"
        soak_pids[$LABEL]=$PID
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        column=$((slot % 3)) row=$((slot / 3))
        for window in $(xdotool search --onlyvisible --pid "$PID"); do
            xdotool windowmove "$window" $((column * 850)) $((row * 720))
        done
        slot=$((slot + 1))
    done
    started=$EPOCHSECONDS
    for ((minute = 1; minute <= SOAK_MINUTES; minute++)); do
        nap $((started + 60 * minute - EPOCHSECONDS))
        printf 'minute %2d:' "$minute"
        for entry in "${SOAKERS[@]}"; do
            read -r LABEL KIND channel <<<"$entry"
            RUN=$minute
            tree_memory "${soak_pids[$LABEL]}" "minute $minute"
            record pss "$(mib "$PSS")"
            record anon "$(mib "$ANON")"
            for kind in "${!KIND_PSS[@]}"; do record "pss:$kind" "$(mib "${KIND_PSS[$kind]}")"; done
            printf ' %s %s' "$LABEL" "$(mib "$PSS")"
        done
        echo
    done
    import -window root "$LOGS/soak-screen.png"
    for entry in "${SOAKERS[@]}"; do
        read -r LABEL KIND channel <<<"$entry"
        stop_tree "${soak_pids[$LABEL]}"
        rm -rf "$LOGS/chromium-$LABEL"
    done
}

SCREEN_SIZE=2560x1440 # room for six windows side by side
start_session
fact soak_minutes "$SOAK_MINUTES"
fact change_seconds "$CHANGE_SECONDS"
fact watched_below "$WATCHED_BELOW"
for entry in "${SOAKERS[@]}"; do fact soaker "$entry"; done
soak

# shellcheck shell=bash
# Sourced by the desktop tests (tests/desktop/session.sh) and the benchmark: a
# private X display with openbox and a session bus, its processes in PIDS, and
# the waits they share. The caller defines fail (what to do when a step does not
# come) and WORK (a folder for the display's files).

PIDS=()
# Every process this session starts inherits it: a number in PIDS whose process
# has ended may since have been given to another program, a test's beside this one.
export ZANTIVO_SESSION_MARK="$$.$RANDOM"

# Polls a command every 50 ms for up to 20 seconds.
eventually() {
    local tries=400
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.05
    done
}

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Usage: display_answers NUMBER PID: waits until display NUMBER answers and is
# the one of server PID, as its lock file says; fails once that server has
# ended. (A display of another network may answer through its socket file.)
display_answers() {
    local tries=400 owner
    until DISPLAY=":$1" xprop -root >/dev/null 2>&1; do
        kill -0 "$2" 2>/dev/null && [ $tries -gt 0 ] || return 1
        tries=$((tries - 1))
        sleep 0.05
    done
    read -r owner <"/tmp/.X$1-lock" && [ "$owner" = "$2" ]
}

# Xvfb on a free display, SCREEN_SIZE or 1280 × 800, with openbox on it;
# exports DISPLAY, and DISPLAY_SERVER is the server's process.
start_display() {
    # Without -noreset the server starts afresh each time its last client goes,
    # and refuses the next one while it does: openbox, right after the check
    # that the display answers.
    local screen=(-screen 0 "${SCREEN_SIZE:-1280x800}x24" -nolisten tcp -noreset) number=0
    if [ "${ZANTIVO_TEST_NETWORK:-}" = entered ]; then
        # In a network of the test's own every display number has a free
        # socket, so Xvfb cannot find a free display by itself: the first
        # without a lock file is taken (Xvfb takes the lock before it makes
        # its sockets), or the next if another test took it at the same moment.
        while :; do
            while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
            Xvfb ":$number" "${screen[@]}" 2>/dev/null &
            PIDS+=($!)
            # shellcheck disable=SC2034 # for the benchmark
            DISPLAY_SERVER=$!
            ! display_answers "$number" $! || break
            kill $! 2>/dev/null || true
            number=$((number + 1))
            [ "$number" -lt 100 ] || fail "Xvfb did not start"
        done
    else
        Xvfb -displayfd 3 "${screen[@]}" 3>"$WORK/display" 2>/dev/null &
        PIDS+=($!)
        # shellcheck disable=SC2034 # for the benchmark
        DISPLAY_SERVER=$!
        eventually test -s "$WORK/display" || fail "Xvfb did not start"
        number=$(head -n 1 "$WORK/display")
    fi
    export DISPLAY=":$number"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    eventually window_manager_runs || fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# A session bus of the caller's own, as a desktop session has one: without it,
# a program's bus connection would have libdbus launch a bus of its own, which
# outlives the caller. Started once, however often it is asked for.
start_session_bus() {
    [ -z "${SESSION_BUS_STARTED:-}" ] || return 0
    SESSION_BUS_STARTED=1
    start_bus
    export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
}

# Starts one more session bus and sets BUS_ADDRESS to its address.
start_bus() {
    BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$WORK/bus.pid")
    PIDS+=("$(cat "$WORK/bus.pid")")
}

# Ends every process in PIDS that is still this session's, and waits for them.
stop_processes() {
    local pid
    for pid in "${PIDS[@]}"; do
        grep -qzxF "ZANTIVO_SESSION_MARK=$ZANTIVO_SESSION_MARK" "/proc/$pid/environ" 2>/dev/null &&
            kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

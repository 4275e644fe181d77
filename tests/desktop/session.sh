# Sourced by each desktop test: a private X server with openbox, the loopback
# portal and the real Zantivo binary, all stopped when the test ends.
# Usage from a test: source session.sh ZANTIVO_BINARY DEMO_PORTAL_BINARY PORT
set -euo pipefail
# The test is a process group of its own, so that its end can end everything it
# started, whatever became of the parents in between.
if [ -z "${ZANTIVO_TEST_GROUP:-}" ]; then
    ZANTIVO_TEST_GROUP=$$ exec setsid "$BASH" "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"

ZANTIVO_BINARY=$1
DEMO_PORTAL_BINARY=$2
PORTAL_PORT=$3
WORK=$(mktemp -d)
PIDS=()
# A desktop session's own folder for its sockets, as a login gives one.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# The processes of this test's process group, but its own shell.
group_members() {
    local stat line group pid
    for stat in /proc/[0-9]*/stat; do
        { read -r line <"$stat"; } 2>/dev/null || continue
        read -r _ _ group _ <<<"${line##*) }"
        pid=${stat#/proc/}
        pid=${pid%/stat}
        [ "$group" != $$ ] || [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
    done
}

stop_session() {
    local pid tries=50
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # Then whatever else the test started.
    trap '' TERM
    kill -TERM -- -$$ 2>/dev/null || true
    while [ -n "$(group_members)" ] && [ $tries -gt 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
    done
    for pid in $(group_members); do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap stop_session EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls a command every 50 ms for up to 20 seconds.
eventually() {
    local tries=400
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.05
    done
}

start_desktop() {
    start_session_bus
    require Xvfb xvfb openbox openbox wmctrl wmctrl xdotool xdotool xwininfo x11-utils \
        xprop x11-utils import imagemagick convert imagemagick
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    PIDS+=($!)
    eventually test -s "$WORK/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    openbox --sm-disable >/dev/null 2>&1 &
    PIDS+=($!)
    eventually wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
}

# Usage: start_portal [KIND_OF_LIVE_PAGE]
start_portal() {
    "$DEMO_PORTAL_BINARY" "$PORTAL_PORT" "$@" >"$WORK/portal.log" &
    PORTAL_PID=$!
    PIDS+=("$PORTAL_PID")
    eventually grep -q '^serving' "$WORK/portal.log" || fail "the portal did not start"
}

# The id of the shown window titled exactly "Zantivo" (search ignores case).
zantivo_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Zantivo$' 2>/dev/null); do
        [ "$(xdotool getwindowname "$id")" = "Zantivo" ] && echo "$id" && return 0
    done
    return 1
}

start_zantivo() {
    "$ZANTIVO_BINARY" "$@" >"$WORK/zantivo.log" 2>&1 &
    ZANTIVO_PID=$!
    PIDS+=("$ZANTIVO_PID")
    eventually zantivo_window >/dev/null || fail "no Zantivo window appeared"
    WINDOW=$(zantivo_window)
}

portal_was_asked_for() {
    grep -qxF "$1" "$WORK/portal.log"
}

# How often a page of the portal (a path) has reported its load event.
loaded_count() { grep -cxF "/beacon/loaded$1" "$WORK/portal.log" || true; }
loaded_more_than() { [ "$(loaded_count "$1")" -gt "$2" ]; }

hidden() { ! zantivo_window >/dev/null; }

# Zantivo's shown windows besides the main one: a menu, or a page that fills
# the screen.
other_windows() {
    xdotool search --onlyvisible --pid "$ZANTIVO_PID" 2>/dev/null | grep -vxF "$WINDOW" || true
}

# The window of Zantivo's tray icon in trayer's panel.
tray_icon() {
    xwininfo -id "$(xdotool search --classname panel | head -n 1)" -tree |
        awk '/"Zantivo"/ {print $1; exit}'
}

# "x y width height" of a window's frame, title bar included.
outer_geometry() {
    local id=$1 x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$id" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

frame_is() {
    [ "$(outer_geometry "$WINDOW")" = "$1" ]
}

# Waits until the window's frame is the given "x y width height".
frame_becomes() {
    eventually frame_is "$1" || fail "frame is $(outer_geometry "$WINDOW"), expected $1"
}

# A notification area for tray icons, at the top right of the screen.
start_tray() {
    require trayer trayer
    trayer --edge top --align right --widthtype pixel --width 64 --height 32 \
        --heighttype pixel --SetDockType true >/dev/null 2>&1 &
    PIDS+=($!)
    eventually xdotool search --classname panel >/dev/null 2>&1 || fail "trayer did not start"
}

is_mapped() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Clicks at a point given in the window's client area.
click_in_window() {
    local x y
    read -r x y < <(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} END {print x, y}')
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

net_wm_state() {
    xprop -id "$WINDOW" _NET_WM_STATE
}

# A session bus of the test's own, as a desktop session has one: without it,
# Zantivo's bus connection would have libdbus launch a bus of its own, which
# outlives the test. A test may start it before the desktop.
start_session_bus() {
    [ -z "${SESSION_BUS_STARTED:-}" ] || return 0
    SESSION_BUS_STARTED=1
    require dbus-daemon dbus-daemon
    local address
    address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$WORK/bus.pid")
    PIDS+=("$(cat "$WORK/bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=$address
}

# shellcheck shell=bash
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
# Where the tests run side by side, each has a network of its own, in which its
# portal can listen on the one port that the build's roots name.
if [ "${ZANTIVO_TEST_NETWORK:-}" = own ]; then
    require unshare util-linux ip iproute2
    ZANTIVO_TEST_NETWORK=entered exec unshare --net -- "$BASH" -c 'ip link set lo up && exec "$@"' \
        network "$BASH" "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop_session.sh"

ZANTIVO_BINARY=$1
DEMO_PORTAL_BINARY=$2
PORTAL_PORT=$3
WORK=$(mktemp -d)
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
    stop_processes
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

start_desktop() {
    require dbus-daemon dbus Xvfb xvfb openbox openbox wmctrl wmctrl xdotool xdotool \
        xwininfo x11-utils xprop x11-utils import imagemagick convert imagemagick
    start_session_bus
    start_display
}

# A desktop whose accessibility bus a screen reader reads, as pyatspi does.
start_accessible_desktop() {
    require /usr/libexec/at-spi-bus-launcher at-spi2-core /usr/bin/python3 python3-pyatspi
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        fail "python3 cannot import pyatspi: install the Debian package python3-pyatspi"
    start_session_bus
    # The bus launcher outlives a display it is tied to no longer: start it first.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    PIDS+=($!)
    start_desktop
}

# The socket of the Wayland compositor in the folder given, once it listens.
wayland_socket() {
    local socket
    for socket in "$1"/wayland-*; do
        [ -S "$socket" ] && echo "$socket" && return 0
    done
    return 1
}

# A Wayland session in place of the X display: a session bus and a compositor,
# started by COMMAND, that Qt's Wayland platform is then pointed at by the full
# path of its socket, in COMPOSITOR_RUNTIME_DIR or else XDG_RUNTIME_DIR.
# Usage: start_wayland COMPOSITOR COMMAND...
start_wayland() {
    local sockets=${COMPOSITOR_RUNTIME_DIR:-$XDG_RUNTIME_DIR}
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
        fail "Qt has no Wayland platform: install the Debian package qt6-wayland"
    start_session_bus
    "${@:2}" >"$WORK/$1.log" 2>&1 &
    PIDS+=($!)
    eventually wayland_socket "$sockets" >/dev/null ||
        fail "$1 did not start: $(tail -n 5 "$WORK/$1.log")"
    unset DISPLAY
    WAYLAND_DISPLAY=$(wayland_socket "$sockets")
    export WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
}

# Usage: start_portal [KIND_OF_LIVE_PAGE]
# shellcheck disable=SC2120 # the kind is for the tests that want one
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

# shellcheck disable=SC2120 # arguments are for the tests that want some
start_zantivo() {
    "$ZANTIVO_BINARY" "$@" >"$WORK/zantivo.log" 2>&1 &
    ZANTIVO_PID=$!
    PIDS+=("$ZANTIVO_PID")
    eventually zantivo_window >/dev/null || fail "no Zantivo window appeared: $(cat "$WORK/zantivo.log")"
    WINDOW=$(zantivo_window)
}

# Asks for the window to close, as its close button does.
close_the_window() { wmctrl -i -c "$WINDOW"; }

# Closes the window, or sends Zantivo the signal named, and fails unless
# Zantivo then ends with status 0.
# Usage: end_zantivo WHEN [SIGNAL]
end_zantivo() {
    local status=0 how="closing the window"
    if [ -n "${2:-}" ]; then
        how="SIG$2"
        kill -s "$2" "$ZANTIVO_PID"
    else
        close_the_window
    fi
    wait "$ZANTIVO_PID" || status=$?
    [ "$status" -eq 0 ] || fail "$1: $how ended Zantivo with status $status"
}

# As end_zantivo, and fails unless Zantivo printed nothing, but for the
# engine's word that it runs without its sandbox (the tests run as root).
# Usage: close_zantivo WHEN [SIGNAL]
close_zantivo() {
    local printed
    end_zantivo "$@"
    printed=$(grep -vxF 'Sandboxing disabled by user.' "$WORK/zantivo.log" || true)
    [ -z "$printed" ] || fail "$1: Zantivo printed: $printed"
}

# Polls a command every 50 ms for up to this many seconds, for what takes
# longer than the usual 20 (a channel's retries).
within() {
    local tries=$(($1 * 20))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.05
    done
}

portal_was_asked_for() {
    grep -qxF "$1" "$WORK/portal.log"
}

# How often a page of the portal (a path) has reported its load event.
loaded_count() { grep -cxF "/beacon/loaded$1" "$WORK/portal.log" || true; }
loaded_more_than() { [ "$(loaded_count "$1")" -gt "$2" ]; }

# The last report of the live page of channel $1 on its video: "decoded
# dropped buffered", its frames decoded and dropped so far and the seconds of
# media held in its buffers.
quality() {
    grep "^/beacon/quality/live/$1.html?" "$WORK/portal.log" | tail -n 1 |
        sed 's/.*decoded=\([0-9]*\)&dropped=\([0-9]*\)&buffered=\([0-9]*\).*/\1 \2 \3/'
}
# Whether channel $1's picture has shown more than $2 frames: those decoded and
# not dropped. A picture that moves shows more and more of them; how many a busy
# machine drops is the benchmark's figure, not a test's.
shown_more_than() {
    local decoded dropped
    read -r decoded dropped _ < <(quality "$1")
    [ $((${decoded:-0} - ${dropped:-0})) -gt "$2" ]
}

# Fails unless channel $1's player has reported neither a stall nor an error.
played_on() {
    ! portal_was_asked_for "/beacon/stalled/live/$1.html" || fail "$1 stalled"
    local errors
    errors=$(grep "^/beacon/error/.*/live/$1.html\$" "$WORK/portal.log" || true)
    [ -z "$errors" ] || fail "$1's player reported errors: $errors"
}

# The part of a window (root: the whole screen) that shows the outage screen's
# own blue, which no demo page shows: from 0 to 1.
outage_share() {
    import -window "$1" "$WORK/outage.png"
    convert "$WORK/outage.png" -fill black +opaque '#101d2e' -fill white -opaque '#101d2e' \
        -format '%[fx:mean]' info:
}
outage_covers_the_screen() { awk "BEGIN {exit !($(outage_share root) > 0.9)}"; }
outage_gone() { awk "BEGIN {exit !($(outage_share root) == 0)}"; }

# Asks the portal for a path as a browser would, and waits for its answer.
ask_portal() {
    local portal
    exec {portal}<>"/dev/tcp/127.0.0.1/$PORTAL_PORT"
    printf 'GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n' "$1" >&"$portal"
    cat <&"$portal" >/dev/null
    exec {portal}>&-
}

# The desktop, the portal's live stream and Zantivo, with 33.CCTV-1综合 chosen
# in the tree and showing its first frame.
# Usage: start_watching_33 [KIND_OF_LIVE_PAGE], the stream's page unless given
# shellcheck disable=SC2120 # the kind is for the tests that want one
start_watching_33() {
    start_desktop
    start_portal "${1:-stream}"
    start_zantivo
    eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"
    click_in_window 600 50 # 33.CCTV-1综合
    eventually portal_was_asked_for /beacon/first-frame/live/33.html ||
        fail "33 showed no frame of its stream"
}

hidden() { ! zantivo_window >/dev/null; }

# The view, a window of its own over the whole screen, as while a page fills it.
full_screen_view() {
    local id
    for id in $(other_windows); do
        [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}')" = \
            "${SCREEN_SIZE:-1280x800}" ] && return 0
    done
    return 1
}
no_full_screen_view() { ! full_screen_view; }

# Zantivo's shown windows besides the main one: a menu, or a page that fills
# the screen.
other_windows() {
    xdotool search --onlyvisible --pid "$ZANTIVO_PID" 2>/dev/null | grep -vxF "$WINDOW" || true
}

# The windows of Zantivo's tray icons in trayer's panel, one a line.
tray_icons() {
    xwininfo -id "$TRAY_PANEL" -tree |
        awk '/"Zantivo"/ {print $1}'
}
# The window of Zantivo's tray icon.
tray_icon() {
    local icons
    icons=$(tray_icons)
    [ -n "$icons" ] && echo "${icons%%$'\n'*}"
}

# "x y width height" of a window's frame, title bar included.
outer_geometry() {
    xwininfo -id "$1" -stats -wm | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        /Frame extents:/ {gsub(",", ""); l = $3; r = $4; t = $5; b = $6}
        END {print x - l, y - t, w + l + r, h + t + b}'
}

# The window's frame where it starts, in full mode, and in compact mode.
# shellcheck disable=SC2034 # for the tests
FULL_FRAME="50 50 733 562" COMPACT_FRAME="50 50 508 510"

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
    eventually tray_panel_found || fail "trayer did not start"
}
# Sets TRAY_PANEL to trayer's panel window.
tray_panel_found() {
    TRAY_PANEL=$(xdotool search --classname panel 2>/dev/null | head -n 1)
    [ -n "$TRAY_PANEL" ]
}

is_mapped() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# "x y" of a window's client area on the screen.
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# Moves the mouse to a point given in the window's client area.
move_in_window() {
    local x y
    read -r x y < <(client_origin "$WINDOW")
    xdotool mousemove $((x + $1)) $((y + $2))
}

# Clicks at a point given in the window's client area.
click_in_window() {
    move_in_window "$1" "$2"
    xdotool click 1
}

net_wm_state() {
    xprop -id "$WINDOW" _NET_WM_STATE
}


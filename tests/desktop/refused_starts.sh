#!/usr/bin/env bash
# Starts that cannot go ahead end at once with status 1 and one line that says
# why: without a usable display (naming the platform and the variable it looked
# at, with nothing of Qt's or the libraries' own on the terminal), and, as
# root, with the engine's sandbox on however the command line asks otherwise.
# Then the starts beside them that do go ahead: a platform that fails before
# one that works, whose messages still reach the terminal as they came, and, as
# root, each form of --no-sandbox in the engine's flags.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# An X display number with no server: no lock, no socket, no abstract socket.
free_display() {
    local number
    for ((number = 900; number < 1000; number++)); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] ||
            grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix || { echo "$number" && return 0; }
    done
    fail "no free X display number"
}
NO_SERVER=$(free_display)

# Usage: check_refused LINE "ENVIRONMENT" [ARGUMENTS...]: Zantivo started with
# no display and no session bus, and the environment's words on top (env's -u
# first, then assignments), prints exactly LINE and ends with status 1.
check_refused() {
    local line=$1 status=0 start
    local -a environment
    read -ra environment <<<"$2"
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${environment[@]}" \
        DBUS_SESSION_BUS_ADDRESS=disabled: timeout 20 "$ZANTIVO_BINARY" "$@" \
        >"$WORK/refused.log" 2>&1 || status=$?
    start="zantivo $* (${environment[*]:-no display}; flags \"${QTWEBENGINE_CHROMIUM_FLAGS:-}\")"
    [ "$status" -eq 1 ] || fail "$start: status $status"
    printf '%s\n' "$line" | cmp -s - "$WORK/refused.log" ||
        fail "$start printed: $(cat "$WORK/refused.log")"
}

# The environment, then the line after "zantivo: cannot open a window: ".
no_display_rows=(
    '|the platform "xcb" found no display: DISPLAY is not set'
    "DISPLAY=:$NO_SERVER|the platform \"xcb\" found no display at DISPLAY=\":$NO_SERVER\""
    'QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nothing-here|the platform "wayland" found no display at WAYLAND_DISPLAY="nothing-here"'
    # libwayland's own complaint about the missing folder is not shown either.
    '-u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland|the platform "wayland" found no display: WAYLAND_DISPLAY is not set'
    'QT_QPA_PLATFORM=bogus|Qt has no platform "bogus" (QT_QPA_PLATFORM="bogus")'
    "QT_QPA_PLATFORM=wayland;xcb DISPLAY=:$NO_SERVER|the platform \"wayland\" found no display: WAYLAND_DISPLAY is not set; the platform \"xcb\" found no display at DISPLAY=\":$NO_SERVER\""
)
for row in "${no_display_rows[@]}"; do
    IFS='|' read -r environment line <<<"$row"
    check_refused "zantivo: cannot open a window: $line" "$environment"
done

ROOT_REFUSAL="zantivo: the web engine's sandbox cannot run as root. Start Zantivo as a normal user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox."
# The engine's flags, then the program's arguments: none of them turns the
# engine's sandbox off, so none lets Zantivo start as root. The engine drops the
# command line, what follows --webEngineArgs too, once its flags are in the
# environment, and Zantivo always puts them there.
sandbox_rows=(
    '|--no-sandbox'
    '|--webEngineArgs --no-sandbox'
    '--no-sandboxing|'
    '--js-flags=--no-sandbox|'
    '-- --no-sandbox|'
)
if [ "$(id -u)" -eq 0 ]; then
    for row in "${sandbox_rows[@]}"; do
        IFS='|' read -r flags arguments <<<"$row"
        read -ra arguments <<<"$arguments"
        QTWEBENGINE_CHROMIUM_FLAGS=$flags check_refused "$ROOT_REFUSAL" \
            "-u QTWEBENGINE_DISABLE_SANDBOX" "${arguments[@]}"
    done
fi

start_desktop
start_portal
home_loads() {
    eventually loaded_more_than /zantivo/home.htm "$1" || fail "$2: the home page did not load"
}

# Wayland fails first, X11 then works: what Qt said of Wayland is passed on.
QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=nothing-here start_zantivo
home_loads 0 "wayland;xcb"
end_zantivo "wayland;xcb"
printf '%s\n' 'Failed to create wl_display (No such file or directory)' \
    'qt.qpa.plugin: Could not load the Qt platform plugin "wayland" in "" even though it was found.' |
    cmp -s - <(grep -vxF 'Sandboxing disabled by user.' "$WORK/zantivo.log") ||
    fail "wayland;xcb: Zantivo printed: $(cat "$WORK/zantivo.log")"

if [ "$(id -u)" -eq 0 ]; then
    # The forms of the switch the engine takes: each one starts and shows pages.
    unset QTWEBENGINE_DISABLE_SANDBOX
    loads=1
    for flags in '--no-sandbox' '-no-sandbox' '"--no-sandbox"' '--no-sandbox=1'; do
        QTWEBENGINE_CHROMIUM_FLAGS=$flags start_zantivo
        home_loads "$loads" "QTWEBENGINE_CHROMIUM_FLAGS=$flags"
        loads=$((loads + 1))
        close_zantivo "QTWEBENGINE_CHROMIUM_FLAGS=$flags"
    done
fi
echo "PASS: refused starts"

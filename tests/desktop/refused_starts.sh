#!/usr/bin/env bash
# Starts that cannot go ahead end at once with status 1 and one line that says
# why: without a usable display (naming the platform and the variable it looked
# at, with nothing of Qt's or the libraries' own on the terminal), and, as
# root, with the engine's sandbox on however the command line asks otherwise.
# Then the starts beside them that do go ahead: a platform that fails before
# one that works, whose messages still reach the terminal as they came, and, as
# root, each form of --no-sandbox in the engine's flags. Before those, the
# scratch folder: where the runtime folder refuses it or is not set, it is made
# in the temporary folder, nothing of Qt's is printed, a page's stored data
# never reaches the home and the folder goes with Zantivo; where the temporary
# folder refuses it too, the start ends with status 1 and one line, as above,
# after Qt's own critical word that it could not make its runtime folder there.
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
start_portal stores-data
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

# Folders that refuse to have a folder made in them, as another user's do. Root
# passes a folder's mode by its capability to override it, which Zantivo is
# then started without.
REFUSING="$WORK/refusing"
mkdir -m 0700 "$REFUSING" "$REFUSING/runtime" "$REFUSING/tmp"
chmod 0500 "$REFUSING/runtime" "$REFUSING/tmp"
REFUSED_WHY="Permission denied"
REFUSING_ZANTIVO=$ZANTIVO_BINARY
if [ "$(id -u)" -eq 0 ]; then
    require setpriv util-linux
    cat >"$WORK/refused-writes" <<SCRIPT
#!/bin/sh
exec setpriv --bounding-set=-dac_override,-dac_read_search "$ZANTIVO_BINARY" "\$@"
SCRIPT
    chmod +x "$WORK/refused-writes"
    REFUSING_ZANTIVO="$WORK/refused-writes"
fi
# A home and a temporary folder of the test's own. The home stays empty, but
# for the link that the sound library keeps there to a folder of its own where
# XDG_RUNTIME_DIR is not set, as for any program that plays sound.
export HOME="$WORK/home" TMPDIR="$WORK/tmp"
mkdir "$HOME" "$TMPDIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
made_under_the_home() {
    find "$HOME" -mindepth 1 -not -path "$HOME/.config" -not -path "$HOME/.config/pulse" \
        -not -path "$HOME/.config/pulse/*-runtime"
}
home_stays_empty() {
    [ -z "$(made_under_the_home)" ] || fail "$1: made under the home: $(made_under_the_home)"
}
scratch_folders() { compgen -G "$1/zantivo-*" || true; }

# The environment, the folder the scratch folder is made in, and what the
# engine's sound library may say besides.
scratch_rows=(
    "|$XDG_RUNTIME_DIR|"
    "XDG_RUNTIME_DIR=$REFUSING/runtime|$TMPDIR|Failed to create secure directory ($REFUSING/runtime/pulse): $REFUSED_WHY"
    "-u XDG_RUNTIME_DIR|$TMPDIR|"
)
# How often a page has stored data in each of the ways it can.
stored_count() { grep -cxF /beacon/stored/indexeddb+cache+files "$WORK/portal.log" || true; }
stored_more_than() { [ "$(stored_count)" -gt "$1" ]; }
for row in "${scratch_rows[@]}"; do
    IFS='|' read -r environment place besides <<<"$row"
    read -ra words <<<"$environment"
    stores=$(stored_count)
    homes=$(loaded_count /zantivo/home.htm)
    # Zantivo started through env, with the row's environment on top.
    ZANTIVO_BINARY="env" start_zantivo "${words[@]}" "$REFUSING_ZANTIVO"
    home_loads "$homes" "$environment"
    xdotool type --delay 50 5
    xdotool key Return
    eventually stored_more_than "$stores" || fail "$environment: the page did not store its data"
    [ "$(scratch_folders "$place" | wc -l)" -eq 1 ] ||
        fail "$environment: no scratch folder in $place: $(find "$XDG_RUNTIME_DIR" "$TMPDIR")"
    end_zantivo "$environment"
    printed=$(grep -vxF -e 'Sandboxing disabled by user.' -e "${besides:-Sandboxing disabled by user.}" \
        "$WORK/zantivo.log" || true)
    [ -z "$printed" ] || fail "$environment: Zantivo printed: $printed"
    [ -z "$(scratch_folders "$place")" ] || fail "$environment: left $(scratch_folders "$place")"
    home_stays_empty "$environment"
done

# The environment, then the line after "zantivo: cannot make a private folder
# for the web engine: ".
scratch_refused_rows=(
    "XDG_RUNTIME_DIR=$REFUSING/runtime TMPDIR=$REFUSING/tmp|in XDG_RUNTIME_DIR=\"$REFUSING/runtime\": $REFUSED_WHY; in the temporary folder \"$REFUSING/tmp\": $REFUSED_WHY"
    "-u XDG_RUNTIME_DIR TMPDIR=$REFUSING/tmp|XDG_RUNTIME_DIR is not set; in the temporary folder \"$REFUSING/tmp\": $REFUSED_WHY"
)
qt_refused="QStandardPaths: error creating runtime directory '$REFUSING/tmp/runtime-$(id -un)' ($REFUSED_WHY)"
for row in "${scratch_refused_rows[@]}"; do
    IFS='|' read -r environment line <<<"$row"
    ZANTIVO_BINARY=$REFUSING_ZANTIVO check_refused \
        "$qt_refused"$'\n'"zantivo: cannot make a private folder for the web engine: $line" \
        "$environment DISPLAY=$DISPLAY"
    home_stays_empty "$environment"
done

if [ "$(id -u)" -eq 0 ]; then
    # The forms of the switch the engine takes: each one starts and shows pages.
    unset QTWEBENGINE_DISABLE_SANDBOX
    loads=$(loaded_count /zantivo/home.htm)
    for flags in '--no-sandbox' '-no-sandbox' '"--no-sandbox"' '--no-sandbox=1'; do
        QTWEBENGINE_CHROMIUM_FLAGS=$flags start_zantivo
        home_loads "$loads" "QTWEBENGINE_CHROMIUM_FLAGS=$flags"
        loads=$((loads + 1))
        close_zantivo "QTWEBENGINE_CHROMIUM_FLAGS=$flags"
    done
fi
echo "PASS: refused starts"

#!/usr/bin/env bash
# The channel keys in a Wayland session, in the window and while a page fills
# the screen: a headless sway, which has a seat, with a virtual keyboard on it
# that types as a real one does.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

require sway sway swaymsg sway wtype wtype jq jq
cat >"$WORK/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1280x800
xwayland disable
CONFIG
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
sway=(sway --config "$WORK/sway.config")
# sway refuses to start as root: as root it runs as nobody, with a runtime
# folder of its own for its sockets.
if [ "$(id -u)" -eq 0 ]; then
    require setpriv util-linux
    COMPOSITOR_RUNTIME_DIR="$WORK/compositor"
    install -d -m 0700 -o nobody -g nogroup "$COMPOSITOR_RUNTIME_DIR"
    chmod 0711 "$WORK"
    sway=(env XDG_RUNTIME_DIR="$COMPOSITOR_RUNTIME_DIR" HOME="$COMPOSITOR_RUNTIME_DIR"
        setpriv --reuid=nobody --regid=nogroup --clear-groups "${sway[@]}")
fi
export SWAYSOCK="${COMPOSITOR_RUNTIME_DIR:-$XDG_RUNTIME_DIR}/sway-ipc.sock"
start_wayland sway "${sway[@]}"
eventually swaymsg -t get_version >/dev/null || fail "sway does not answer: $(tail -n 5 "$WORK/sway.log")"
# Each wtype brings a keyboard of its own to the seat and takes it away when it
# ends: a seat that had none tells Zantivo of the new one too late for the keys.
# This one stays for the whole test.
wtype -s 600000 &
PIDS+=($!)

# "windows focused": how many windows Zantivo shows, and whether the one with
# the keyboard fills the screen; "1 0" for the window alone, "2 1" for a page
# that fills the screen over it.
zantivo_windows() {
    swaymsg -t get_tree | jq -r '[.. | objects | select(.app_id? == "org.zantivo.Zantivo")]
        | "\(length) \(map(select(.focused) | .fullscreen_mode)[0])"'
}
shows() { [ "$(zantivo_windows)" = "$1" ]; }
WINDOW_ALONE="1 0" PAGE_FILLS_THE_SCREEN="2 1"
close_the_window() { swaymsg '[app_id="org.zantivo.Zantivo"] kill' >/dev/null; }

# Usage: keys_play SHOWN <<ROWS, each row "CHANNEL WTYPE_ARGUMENTS...": each
# row's keys play CHANNEL's live page, and Zantivo shows SHOWN then.
keys_play() {
    local channel keys loads
    while read -r channel keys; do
        read -ra keys <<<"$keys"
        loads=$(loaded_count "/live/$channel.html")
        wtype "${keys[@]}"
        eventually loaded_more_than "/live/$channel.html" "$loads" ||
            fail "${keys[*]} did not play $channel"
        shows "$1" || fail "after ${keys[*]}, Zantivo shows \"$(zantivo_windows)\", not \"$1\""
    done
}

start_portal
"$ZANTIVO_BINARY" >"$WORK/zantivo.log" 2>&1 &
ZANTIVO_PID=$!
PIDS+=("$ZANTIVO_PID")
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm ||
    fail "the home page did not load: $(tail -n 5 "$WORK/zantivo.log")"
eventually shows "$WINDOW_ALONE" || fail "Zantivo shows \"$(zantivo_windows)\" at the start"

# In the window (the number box has the keyboard at the start): 5.湖北体育 by
# its number, the rows before and after it, and each time back to the channel
# before.
keys_play "$WINDOW_ALONE" <<'ROWS'
5 5 -k Return
4 -M ctrl -k Prior -m ctrl
ROWS
# Each long enough to count as watched, and as the channel before.
sleep 2
keys_play "$WINDOW_ALONE" <<'ROWS'
5 -M ctrl -k Next -m ctrl
ROWS
sleep 2
keys_play "$WINDOW_ALONE" <<'ROWS'
4 -M ctrl -k l -m ctrl
5 -M ctrl -k l -m ctrl
ROWS

# Tab goes from the number box past the play button and the tree into the
# page, to its full-screen button. The page moves its focus in its own time,
# after a key pressed at once at times: Enter (Space pauses) is pressed until
# it takes.
wtype -k Tab -k Tab -k Tab
tries=20
until wtype -k Return && sleep 0.5 && shows "$PAGE_FILLS_THE_SCREEN"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "Tab and Enter did not have the page fill the screen"
done
keys_play "$PAGE_FILLS_THE_SCREEN" <<'ROWS'
6 -k Next
5 -k Prior
33 33 -k Return
ROWS
sleep 2
keys_play "$PAGE_FILLS_THE_SCREEN" <<'ROWS'
73 73 -k Return
33 -k BackSpace
ROWS
wtype -k Escape
eventually shows "$WINDOW_ALONE" || fail "Esc left Zantivo showing \"$(zantivo_windows)\""

close_zantivo "at the end"
echo "PASS: channel keys on Wayland"

#!/usr/bin/env bash
# The real window on a real X server: its frame and class, typing a number, the red status
# line, finding a channel, closing while a page loads, a start that prints nothing, and a clear
# refusal to start as root with the engine's sandbox on.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop
start_portal
start_zantivo

frame_becomes "$FULL_FRAME"
eventually portal_was_asked_for /zantivo/home.htm || fail "the home page was not asked for"
# Docks match the window to the desktop entry by its class (StartupWMClass).
wm_class=$(xprop -id "$WINDOW" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "Zantivo", "Zantivo"' ] || fail "the window's $wm_class"

# The number box has the focus with its prompt selected: typing replaces it.
xdotool type --delay 50 33
xdotool key Return
eventually portal_was_asked_for /live/33.html || fail "typing 33 and Enter did not play 33"

# Only the status line draws pure red.
import -window "$WINDOW" "$WORK/window.png"
red=$(convert "$WORK/window.png" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' \
    -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -gt 20 ] || fail "no red status text in the window ($red red pixels)"

# Ctrl+F opens the find field over the tree: digits find the row, Enter plays it,
# Esc gives the focus back to the number box.
xdotool key ctrl+f
xdotool type --delay 50 486
xdotool key Return
eventually portal_was_asked_for /live/486.html || fail "Ctrl+F, 486 and Enter did not play 486"
xdotool key Escape

xdotool type --delay 50 104
xdotool key Return
close_zantivo "closing while 104 loads"

if [ "$(id -u)" -eq 0 ]; then
    status=0
    env -u QTWEBENGINE_DISABLE_SANDBOX timeout 20 "$ZANTIVO_BINARY" >"$WORK/root.log" 2>&1 ||
        status=$?
    [ "$status" -eq 1 ] || fail "started as root with the sandbox on, Zantivo ended with $status"
    [ "$(wc -l <"$WORK/root.log")" -eq 1 ] && grep -q QTWEBENGINE_DISABLE_SANDBOX "$WORK/root.log" ||
        fail "started as root with the sandbox on, Zantivo printed: $(cat "$WORK/root.log")"
fi
echo "PASS: desktop main window"

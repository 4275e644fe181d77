#!/usr/bin/env bash
# The real window on a real X server: its frame, typing a number, the red status
# line, and closing while a page loads.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop
start_portal
start_zantivo

frame_becomes "50 50 733 562"
eventually portal_was_asked_for /zantivo/home.htm || fail "the home page was not asked for"

# The number box has the focus with its prompt selected: typing replaces it.
xdotool type --delay 50 33
xdotool key Return
eventually portal_was_asked_for /live/33.html || fail "typing 33 and Enter did not play 33"

# Only the status line draws pure red.
import -window "$WINDOW" "$WORK/window.png"
red=$(convert "$WORK/window.png" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' \
    -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -gt 20 ] || fail "no red status text in the window ($red red pixels)"

xdotool type --delay 50 104
xdotool key Return
wmctrl -i -c "$WINDOW"
status=0
wait "$ZANTIVO_PID" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended Zantivo with status $status"
echo "PASS: desktop main window"

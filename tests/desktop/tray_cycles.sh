#!/usr/bin/env bash
# Two hundred trips to the notification area and back on a real X server with
# openbox and trayer: the program lives through them with one tray icon, the
# window comes back at its place and size each time, and the channel picked
# before them still plays, never loaded again.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

CYCLES=200

start_desktop
start_tray
start_portal
start_zantivo
frame_becomes "$FULL_FRAME"
eventually portal_was_asked_for /zantivo/home.htm || fail "the home page was not asked for"

# The number box has the focus with its prompt selected: typing replaces it.
xdotool type --delay 50 104
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/live/104.html || fail "104 did not play"

icon_count() { tray_icons | wc -l; }
# Sets ICONS to the tray icons' windows, and WINDOW to the shown window.
icons_found() { ICONS=$(tray_icons) && [ -n "$ICONS" ]; }
window_shown() { WINDOW=$(zantivo_window); }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$WINDOW" ]; }
running() { kill -0 "$ZANTIVO_PID" 2>/dev/null; }

for ((round = 1; round <= CYCLES; round++)); do
    # F8 works whichever control has the focus, once the window has it.
    active || xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
    eventually active || fail "the window did not get the focus (round $round)"
    xdotool key F8
    eventually hidden || fail "F8 did not hide the window (round $round)"
    eventually icons_found || fail "no tray icon after F8 (round $round)"
    [ "$ICONS" = "${ICONS%%$'\n'*}" ] || fail "$(wc -l <<<"$ICONS") tray icons in round $round"
    # Two clicks on one spot in quick succession would make a double click. Without
    # --delay 0, xdotool waits a tenth of a second after its click.
    spot=$((round % 2 ? 4 : 16))
    xdotool mousemove --window "$ICONS" $spot $spot click --delay 0 1
    eventually window_shown ||
        fail "a click on the tray icon did not bring the window back (round $round)"
    eventually frame_is "$FULL_FRAME" ||
        fail "the window came back at $(outer_geometry "$WINDOW") (round $round)"
    running || fail "Zantivo ended in round $round: $(tail -n 5 "$WORK/zantivo.log")"
done

running || fail "Zantivo ended: $(tail -n 5 "$WORK/zantivo.log")"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons after $CYCLES rounds"
frame_becomes "$FULL_FRAME"
lives=$(grep -c '^/live/' "$WORK/portal.log" || true)
[ "$lives" -eq 1 ] || fail "live pages were asked for again: $(grep '^/live/' "$WORK/portal.log" |
    tail -n 3 | tr '\n' ' ')"
echo "PASS: desktop tray cycles"

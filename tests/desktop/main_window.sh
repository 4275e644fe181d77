#!/usr/bin/env bash
# The real window on a real X server: its frame and class, typing a number, the red status
# line, finding a channel, digits typed in the tree and the page, Esc out of the find field,
# closing while a page loads, a start that prints nothing, and a clear refusal to start as
# root with the engine's sandbox on.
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

# Digits typed while the tree has the focus, as after a click on a row, begin a
# number in the number box (not the tree's search for a row that starts so):
# 5 and Enter play 5, not 512.
click_in_window 600 50 # the row 33.CCTV-1综合
eventually loaded_more_than /live/33.html 1 || fail "a click on 33 did not play it"
xdotool type --delay 50 5
xdotool key Return
eventually portal_was_asked_for /live/5.html || fail "5 and Enter typed in the tree did not play 5"
! portal_was_asked_for /live/512.html || fail "5 and Enter typed in the tree played 512"
# And so in the page where no text field of the page's has the focus.
click_in_window 250 250
xdotool type --delay 50 7
xdotool key Return
eventually portal_was_asked_for /live/7.html || fail "7 and Enter typed in the page did not play 7"

# Esc closes the find field, and the tree shows whole again, also after a click
# on a match has given the tree the focus.
xdotool key ctrl+f
xdotool type --delay 50 48
click_in_window 600 50 # the first match, 484.凤凰卫视
eventually portal_was_asked_for /live/484.html || fail "a click on the match 484 did not play it"
xdotool key Escape
click_in_window 600 50 # 33.CCTV-1综合 once more, with the whole tree shown
eventually loaded_more_than /live/33.html 2 ||
    fail "Esc after a click on a match left the tree showing the matches"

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

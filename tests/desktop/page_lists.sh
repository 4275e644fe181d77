#!/usr/bin/env bash
# A page's lists work as in any browser: a <select> opens under the mouse, and
# the page gets the row chosen in it. An open list holds nothing of the
# window's: a click on the tree closes it and plays the row, F6 closes it and
# goes home.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop
start_portal chooses-from-a-list
start_zantivo
frame_becomes "$FULL_FRAME"
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"
xdotool type --delay 50 5
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/live/5.html || fail "5 did not load"

# The window of the open list: Zantivo's only other window.
open_list() { other_windows | grep .; }
no_open_list() { ! open_list >/dev/null; }

# Usage: open_the_list WHERE
open_the_list() {
    click_in_window 340 45 # the list at the top right of each live page
    eventually open_list >/dev/null || fail "the list did not open on $1"
}

# The list's third row, 线路三, chosen with the mouse.
open_the_list 5
read -r x y width height < <(outer_geometry "$(open_list)")
xdotool mousemove $((x + width / 2)) $((y + height * 5 / 6)) click 1
eventually portal_was_asked_for /beacon/chosen/3 || fail "the page did not get the row chosen"
eventually no_open_list || fail "the list stayed open after a row was chosen"

open_the_list "5 again"
click_in_window 600 50 # the row 33.CCTV-1综合
eventually portal_was_asked_for /beacon/loaded/live/33.html ||
    fail "a click on the tree while the list was open did not play 33"
eventually no_open_list || fail "the list stayed open after a click on the tree"

open_the_list 33
homes=$(loaded_count /zantivo/home.htm)
xdotool key F6
eventually loaded_more_than /zantivo/home.htm "$homes" ||
    fail "F6 while the list was open did not go home"
eventually no_open_list || fail "the list stayed open after F6"
close_zantivo "after the lists"
echo "PASS: desktop page lists"

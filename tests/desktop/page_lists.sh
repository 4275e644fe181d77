#!/usr/bin/env bash
# A page's lists work as in any browser: a <select> opens under the mouse, and
# the page gets the row chosen in it. An open list holds nothing of the
# window's: a click on the tree closes it and plays the row, a click on the
# number box closes it and gives the box the focus (digits typed after either
# play their number), F6 closes it and goes home.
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

# Digits typed after it begin a number in the number box, as typed there.
xdotool type --delay 50 44
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/live/44.html ||
    fail "44 and Enter typed after a click on the tree did not play 44"

# A click on the number box closes the list and gives the box the focus, as the
# same click with no list open: it shows its focus frame, and takes the keys.
number_box_focused() {
    import -window "$WINDOW" "$WORK/window.png"
    [ "$(convert "$WORK/window.png" -crop 96x27+12+492 -fuzz 8% -fill black +opaque '#26709e' \
        -fill white -opaque '#26709e' -format '%[fx:int(mean*w*h)]' info:)" -gt 100 ]
}
open_the_list 44
click_in_window 60 503 # the number box, below the menu bar
eventually no_open_list || fail "the list stayed open after a click on the number box"
eventually number_box_focused || fail "a click on the number box while the list was open left it without the focus"
xdotool type --delay 50 33
xdotool key Return
eventually loaded_more_than /live/33.html 1 ||
    fail "33 and Enter typed after a click on the number box did not play 33"

open_the_list "33 again"
homes=$(loaded_count /zantivo/home.htm)
xdotool key F6
eventually loaded_more_than /zantivo/home.htm "$homes" ||
    fail "F6 while the list was open did not go home"
eventually no_open_list || fail "the list stayed open after F6"
close_zantivo "after the lists"
echo "PASS: desktop page lists"

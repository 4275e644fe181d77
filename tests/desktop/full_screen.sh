#!/usr/bin/env bash
# While a page fills the screen, the window's shortcuts still work: each first
# puts the view back into the window, then does its command; the window
# manager's close puts it back too. The media keys and Space work there as
# well, pausing leaves the page filling the screen with the pause sign over it
# (as in the window), and another channel comes up filling it, by the media
# keys or the channel keys.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop
start_tray
start_portal
start_zantivo
frame_becomes "$FULL_FRAME"
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"

# The demo pages' background fills most of the page's place in the window.
page_shows() {
    import -window "$WINDOW" "$WORK/window.png"
    [ "$(convert "$WORK/window.png" -fill black +opaque '#102036' -fill white -opaque '#102036' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 100000 ]
}

# Usage: fill_the_screen CHANNEL KEY
fill_the_screen() {
    local lives
    lives=$(loaded_count "/live/$1.html")
    click_in_window 60 503 # the number box (below the menu bar), emptied by the click
    xdotool type --delay 50 "$1"
    xdotool key Return
    eventually loaded_more_than "/live/$1.html" "$lives" || fail "$1 did not play before $2"
    click_in_window 45 386 # the page's full-screen button
    eventually full_screen_view || fail "the page did not fill the screen before $2"
}

fill_the_screen 5 F6
homes=$(loaded_count /zantivo/home.htm)
xdotool key F6
eventually loaded_more_than /zantivo/home.htm "$homes" || fail "F6 did not go home"
eventually no_full_screen_view || fail "F6 left the page filling the screen"
frame_becomes "$FULL_FRAME"

# The window manager's close (Alt+F4 in openbox) on the page that fills the
# screen puts the view back, as Esc does, and the picture plays on in the
# window: the page's background, no grey in its place.
fill_the_screen 4 Alt+F4
eventually shown_more_than 4 0 || fail "4 showed no picture"
xdotool key alt+F4
eventually no_full_screen_view || fail "Alt+F4 left the page filling the screen"
frame_becomes "$FULL_FRAME"
eventually page_shows || fail "Alt+F4 left no page in the window"
read -r decoded dropped _ < <(quality 4)
eventually shown_more_than 4 "$((decoded - dropped + 10))" || fail "the picture stopped after Alt+F4"
! portal_was_asked_for /beacon/paused/live/4.html || fail "Alt+F4 paused the picture"

fill_the_screen 6 F1
xdotool key F1
eventually no_full_screen_view || fail "F1 left the page filling the screen"
frame_becomes "$COMPACT_FRAME"
xdotool key F2
frame_becomes "$FULL_FRAME"

# How many pixels of a window show a colour: all of them, or those in a
# WIDTHxHEIGHT rectangle at its middle.
# Usage: pixels_of WINDOW COLOUR [WIDTHxHEIGHT]
pixels_of() {
    import -window "$1" "$WORK/pixels.png"
    convert "$WORK/pixels.png" ${3:+-gravity center -crop "$3+0+0"} -fuzz 3% \
        -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}
# The pause sign over the page in the window: its shade over the demo pages'
# background. Over the full screen, where the picture fills all: the white of
# its text at the middle, where the demo clip shows no white.
pause_sign_in_the_window() { [ "$(pixels_of "$WINDOW" '#050b12')" -gt 5000 ]; }
no_pause_sign_in_the_window() { [ "$(pixels_of "$WINDOW" '#050b12')" -lt 1000 ]; }
pause_sign_in_full_screen() { [ "$(pixels_of "$1" '#ffffff' 200x100)" -gt 500 ]; }
no_pause_sign_in_full_screen() { [ "$(pixels_of "$1" '#ffffff' 200x100)" -lt 50 ]; }
pauses() { grep -cxF "/beacon/paused/live/$1.html" "$WORK/portal.log" || true; }
paused_more_than() { [ "$(pauses "$1")" -gt "$2" ]; }

# Space pauses and plays where no text field has the focus, as the tree after
# a click on a row, with the pause sign over the picture in the window too.
click_in_window 600 68 # 1.CCTV-5体育
eventually shown_more_than 1 10 || fail "1 showed no picture"
xdotool key space
eventually portal_was_asked_for /beacon/paused/live/1.html || fail "Space did not pause 1"
eventually pause_sign_in_the_window || fail "no pause sign in the window"
read -r decoded dropped _ < <(quality 1)
sleep 0.5 # once the pause has held, as the desktop is told of it
xdotool key space
eventually shown_more_than 1 "$((decoded - dropped + 10))" || fail "Space did not play 1 again"
eventually no_pause_sign_in_the_window || fail "the pause sign stayed in the window"

fill_the_screen 7 XF86AudioPlay
eventually shown_more_than 7 10 || fail "7 showed no picture"
view=$(other_windows)
xdotool key XF86AudioPlay
eventually portal_was_asked_for /beacon/paused/live/7.html || fail "the play key did not pause 7"
full_screen_view || fail "pausing put the view back into the window"
eventually pause_sign_in_full_screen "$view" || fail "no pause sign over the full screen"
# Space plays and pauses there too.
read -r decoded dropped _ < <(quality 7)
sleep 0.5
xdotool key space
eventually shown_more_than 7 "$((decoded - dropped + 10))" || fail "Space did not play 7 again"
eventually no_pause_sign_in_full_screen "$view" || fail "the pause sign stayed over the full screen"
paused=$(pauses 7)
sleep 0.5
xdotool key space
eventually paused_more_than 7 "$paused" || fail "Space did not pause 7 in full screen"
# The row after the first with number 7, 7.江西体育, is 8.内蒙古文体频道, which
# comes up filling the screen too, as on a TV.
xdotool key XF86AudioNext
eventually portal_was_asked_for /beacon/loaded/live/8.html || fail "the next-track key did not play 8"
full_screen_view || fail "the next channel's page came back in the window"
# While the page fills the screen, PgDn steps on (to 9.湖北体育), Backspace
# goes back to the channel before, digits typed are played after a pause or
# Enter, each number afresh, and a digit held down counts once.
sleep 2 # for 8 to count as watched, and as the channel before
xdotool key Next
eventually portal_was_asked_for /beacon/loaded/live/9.html || fail "PgDn did not play 9"
xdotool key BackSpace
eventually loaded_more_than /live/8.html 1 || fail "Backspace did not go back to 8"
xdotool type --delay 100 512
eventually portal_was_asked_for /beacon/loaded/live/512.html || fail "512 typed did not play"
xdotool type --delay 100 44
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/live/44.html || fail "44 and Enter did not play"
xdotool keydown 3
sleep 1.2
xdotool keyup 3
eventually portal_was_asked_for /beacon/loaded/live/3.html || fail "3 held down did not play 3"
! grep -qx '/live/33*\.html' <(grep -v '^/live/3\.html$' "$WORK/portal.log") ||
    fail "the digit held down was typed more than once"
# Esc drops a number typed, and a second Esc puts the view back.
xdotool type 6
xdotool key Escape
sleep 2
[ "$(loaded_count /live/6.html)" -eq 1 ] || fail "a number dropped with Esc was played"
full_screen_view || fail "the first Esc put the view back"
xdotool key Escape
eventually no_full_screen_view || fail "the second Esc left the page filling the screen"
frame_becomes "$FULL_FRAME"

fill_the_screen 6 F8
xdotool key F8
eventually hidden || fail "F8 did not hide the window"
eventually no_full_screen_view || fail "F8 left the page filling the screen"
eventually tray_icon >/dev/null || fail "no tray icon after F8"
xdotool mousemove --window "$(tray_icon)" 5 5 click 1
eventually zantivo_window >/dev/null || fail "the tray icon did not bring the window back"
frame_becomes "$FULL_FRAME"
no_full_screen_view || fail "the page fills the screen again after the tray"
echo "PASS: desktop full screen"

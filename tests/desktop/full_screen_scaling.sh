#!/usr/bin/env bash
# A 720p stream filling a full-HD screen is drawn at its own size and scaled
# to the screen: the picture moves and is smooth, the page's list over it and
# the context menu open where they are seen, the typed number and the channel
# banner show over it, a click on the screen reaches the page at the matching
# point of its 1280-pixel-wide picture, and Esc puts the view back at its size
# in the window. With "off" as the fourth argument, Zantivo is started with
# ZANTIVO_FULL_SCREEN_SCALING=off, with "opengl" it draws through OpenGL, and
# either way the page is drawn at the screen's size, as are pages without a
# video smaller than the screen.
SCREEN_SIZE=1920x1080
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
forced=${4:-}

start_desktop
start_portal stream-player-list
case $forced in
off) export ZANTIVO_FULL_SCREEN_SCALING=off ;;
opengl) export QT_XCB_GL_INTEGRATION=xcb_glx QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl ;;
esac
page_width=$([ -n "$forced" ] && echo 1920 || echo 1280)
start_zantivo
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"

click_in_window 600 50 # 33.CCTV-1综合
eventually portal_was_asked_for /beacon/first-frame/live/33.html || fail "33 showed no frame"
click_in_window 45 386 # the page's full-screen button
eventually full_screen_view || fail "the page did not fill the screen"
eventually portal_was_asked_for /beacon/full-screen/live/33.html || fail "the page is not full screen"

# The picture's noise squares, on the screen: in a part of them, scaled to
# 1.5 times their size by repeating pixels, a third of the lines repeat.
noise=200x160+1230+690
# What the screen shows changes, and no more than a few lines repeat.
sleep 2
import -window root "$WORK/before.png"
read -r decoded dropped _ < <(quality 33)
eventually shown_more_than 33 "$((decoded - dropped + 25))" || fail "the picture did not move"
import -window root "$WORK/after.png"
[ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 || true)" -gt 10000 ] ||
    fail "the screen showed the same picture a second later"
repeated=$(python3 "$(dirname "${BASH_SOURCE[0]}")/repeated_lines.py" "$WORK/after.png" "$noise")
[ "$repeated" -lt 10 ] || fail "$repeated % of the picture's lines repeat: it is not smooth"

# The page's list of renditions lies at a tenth of the picture from its top
# left corner, 192,108 on the screen: it opens below that, and the row
# chosen in it reaches the page.
open_list() { other_windows | grep -vxF "$(full_screen_view_id)"; }
full_screen_view_id() {
    local id
    for id in $(other_windows); do
        [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}')" != "$SCREEN_SIZE" ] ||
            echo "$id"
    done
}
no_open_list() { [ -z "$(open_list)" ]; }
xdotool mousemove 200 116 click 1
eventually open_list >/dev/null || fail "the list did not open"
# The window is mapped before the window manager has it where it was put.
list_below_the_seen_list() {
    read -r x y width height < <(outer_geometry "$(open_list)")
    [ "$x" -ge 186 ] && [ "$x" -le 198 ] && [ "$y" -gt 108 ] && [ "$y" -lt 160 ]
}
eventually list_below_the_seen_list ||
    fail "the list opened at $x,$y, not below the list seen at 192,108"
xdotool mousemove $((x + width / 2)) $((y + height * 5 / 6)) click 1
eventually portal_was_asked_for /beacon/chose/2/live/33.html || fail "the row chosen did not reach the page"

# The context menu opens where it was asked for.
eventually no_open_list || fail "the list stayed open"
xdotool mousemove 480 270 click 3
eventually open_list >/dev/null || fail "the context menu did not open"
read -r x y _ < <(outer_geometry "$(open_list)")
[ "$x" -ge 476 ] && [ "$x" -le 484 ] && [ "$y" -ge 266 ] && [ "$y" -le 274 ] ||
    fail "the context menu opened at $x,$y, not at 480,270"
xdotool mousemove 1700 600 click 1
eventually no_open_list || fail "a click beside the context menu left it open"

# Usage: yellow_in WIDTHxHEIGHT+X+Y: the overlays' yellow (#ffd54a) shows there.
yellow_in() {
    import -window root "$WORK/overlay.png"
    [ "$(convert "$WORK/overlay.png" -crop "$1" +repage -fuzz 8% -fill white -opaque '#ffd54a' \
        -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)" -gt 200 ]
}
# A number typed shows at the top right, then its channel's banner at the
# foot, left, and the new channel fills the screen too.
xdotool type 5
eventually yellow_in 400x200+1520+0 || fail "the typed number did not show over the picture"
eventually portal_was_asked_for /beacon/first-frame/live/5.html || fail "5 did not play"
# The banner shows for three seconds from the page's load: still there once the
# new page's picture is scaled, a second after its first frame.
sleep 1.5
yellow_in 600x200+0+880 || fail "the channel banner did not show over the picture"
full_screen_view || fail "the next channel came back in the window"

# Usage: clicked_at X Y WIDTH: channel 5's page saw a click at X,Y, being
# WIDTH wide (a regular expression each).
clicked_at() { grep -q "^/beacon/click/$1/$2/$3/live/5\.html\$" "$WORK/portal.log"; }
last_click() { grep /beacon/click "$WORK/portal.log" | tail -n 1; }

# A click at a quarter of the screen lands at a quarter of the page.
xdotool mousemove 480 270 click 1
eventually clicked_at $((page_width / 4)) $((page_width * 9 / 64)) "$page_width" ||
    fail "the click did not reach the page at a quarter of its $page_width pixels: $(last_click)"

xdotool key Escape
eventually no_full_screen_view || fail "Esc left the page filling the screen"
frame_becomes "$FULL_FRAME"
# The page has its place in the window again, 536 pixels wide.
click_in_window 264 234
eventually clicked_at '[0-9]*' '[0-9]*' 536 ||
    fail "the page is not back at its size in the window: $(last_click)"
echo "PASS: desktop full screen scaling${forced:+ $forced}"

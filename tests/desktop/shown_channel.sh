#!/usr/bin/env bash
# On a portal whose live pages send the browser on to a player's page, the
# channel shown is that live page's however it was reached: the media panel
# names it, Ctrl+PgDn goes on from it, and the status line and the tree's
# current row, as a screen reader reads them, follow it after a row, the keys,
# digits typed while the page fills the screen, a typed number, 返回 and a link
# in a page.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

require playerctl playerctl
start_accessible_desktop
start_portal stream-redirected
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_zantivo
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"

read_out() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/shown_controls.py" "$1"; }
title() { playerctl --player=zantivo metadata xesam:title 2>/dev/null || true; }
title_is() { [ "$(title)" = "$1" ]; }
status_is() { [ "$(read_out status)" = "$1" ]; }
# Usage: shows CHANNEL_LABEL WHEN: the media panel, the status line and the
# tree's current row name the channel, or with an empty label, none.
shows() {
    local status
    [ -n "$1" ] && status="正在播放：$1" || status=""
    eventually title_is "$1" || fail "$2: the media panel names '$(title)'"
    eventually status_is "$status" || fail "$2: the status line says '$(read_out status)'"
    [ "$(read_out current)" = "$1" ] || fail "$2: the tree's current row is '$(read_out current)'"
}

click_in_window 600 50 # 33.CCTV-1综合
eventually portal_was_asked_for /beacon/loaded/player/33.html || fail "33 was not sent on to its player"
shows 33.CCTV-1综合 "the row 33"

xdotool key ctrl+Next
eventually portal_was_asked_for /beacon/loaded/player/1.html || fail "Ctrl+PgDn from 33 did not play 1"
shows 1.CCTV-5体育 "Ctrl+PgDn"

xdotool mousemove --window "$WINDOW" 200 200 click --repeat 2 --delay 80 1 # the picture
eventually full_screen_view || fail "1 did not fill the screen"
xdotool type 44
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/player/44.html || fail "44 typed in full screen did not play"
shows 44.CCTV-新闻 "44 typed while the page fills the screen"
xdotool key Escape
eventually no_full_screen_view || fail "Esc left the page filling the screen"

click_in_window 60 505 # the number box, under the menu bar; a click empties it
xdotool type 104
xdotool key Return
eventually portal_was_asked_for /beacon/loaded/player/104.html || fail "104 did not play"
shows 104.湖南卫视 "the typed number 104"

xdotool key F6
eventually loaded_more_than /zantivo/home.htm 1 || fail "F6 did not go home"
shows "" "the home page"

# The home page's first link, 频道 33, from the keyboard.
click_in_window 250 400
xdotool key Tab Return
eventually loaded_more_than /player/33.html 1 || fail "the home page's link did not play 33"
shows 33.CCTV-1综合 "the home page's link to 33"
close_zantivo "after the channels"

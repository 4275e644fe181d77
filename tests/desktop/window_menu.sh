#!/usr/bin/env bash
# The menus on a real X server with openbox and a notification area: shortcuts
# while the page has the focus, sizes, staying on top, the tray icon, and pages
# opened in the system browser, which gets the environment Zantivo was started
# in, not what Zantivo set for its own engine.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# A system browser that records its environment and its arguments and then
# keeps running until the test ends and its folder is gone.
mkdir "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
env >"$WORK/browser.env"
printf '%s|%s\n' "\$#" "\$*" >>"$WORK/launches.log"
while [ -d "$WORK" ]; do sleep 0.1; done
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

start_desktop
start_tray
start_portal
# Engine flags of the viewer's own, to which Zantivo adds its own for its engine.
VIEWERS_FLAGS="--disable-features=Theirs"
QTWEBENGINE_CHROMIUM_FLAGS=$VIEWERS_FLAGS start_zantivo
frame_becomes "$FULL_FRAME"

home_requests() { grep -cxF /zantivo/home.htm "$WORK/portal.log" || true; }
home_requests_are() { [ "$(home_requests)" -eq "$1" ]; }

# Whether a menu is shown: a window of Zantivo's besides the main one.
menu_is_open() { [ -n "$(other_windows)" ]; }

# Picks the n-th item of the menu whose title sits at x in the menu bar.
choose_menu_item() {
    click_in_window "$1" 10
    eventually menu_is_open || fail "the menu at x $1 did not open"
    local i
    for ((i = 0; i < $2; i++)); do xdotool key Down; done
    xdotool key Return
}
WINDOW_MENU=20
QUERY_MENU=65

eventually home_requests_are 1 || fail "the home page was not loaded"
# Shortcuts reach their commands while the page browser has the focus.
click_in_window 200 250
xdotool key F6
eventually home_requests_are 2 || fail "F6 in the page did not go home"
xdotool key F5
eventually home_requests_are 3 || fail "F5 in the page did not reload"
xdotool key F1
frame_becomes "$COMPACT_FRAME"
xdotool key F2
frame_becomes "$FULL_FRAME"

on_top() { net_wm_state | grep -q _NET_WM_STATE_ABOVE; }
not_on_top() { ! on_top; }
refind_window() { eventually zantivo_window >/dev/null || fail "the window is gone"; WINDOW=$(zantivo_window); }

# Staying on top is changed on the window as it stands: it is not made anew (a
# new X window), which the window manager might place elsewhere.
choose_menu_item $WINDOW_MENU 2 # 置顶
eventually on_top || fail "置顶 did not keep the same window on top"
frame_becomes "$FULL_FRAME"
choose_menu_item $WINDOW_MENU 3 # 取消置顶
eventually not_on_top || fail "取消置顶 left the window on top"
frame_becomes "$FULL_FRAME"
choose_menu_item $WINDOW_MENU 2
eventually on_top || fail "置顶 did not keep the same window on top a second time"
[ "$(zantivo_window)" = "$WINDOW" ] || fail "the window was made anew"


for round in 1 2; do
    click_in_window 200 250
    xdotool key F8
    eventually hidden || fail "F8 did not hide the window (round $round)"
    eventually tray_icon >/dev/null || fail "no tray icon after F8 (round $round)"
    icon=$(tray_icon)
    [ "$(tray_icons | wc -l)" -eq 1 ] || fail "more than one tray icon (round $round)"
    xdotool mousemove --window "$icon" 5 5 click 1
    refind_window
    frame_becomes "$FULL_FRAME"
    on_top || fail "the window lost its place on top through the tray"
done

choose_menu_item $QUERY_MENU 1 # 频道列表
launched() { [ -s "$WORK/launches.log" ]; }
eventually launched || fail "频道列表 started no browser"
[ "$(cat "$WORK/launches.log")" = "1|http://127.0.0.1:$PORTAL_PORT/tvlist.html" ] ||
    fail "the browser got: $(cat "$WORK/launches.log")"
# Of the variables Zantivo sets for its engine (its flags, no OpenGL on a
# machine without a GPU, two allocator arenas), the browser gets the viewer's
# only.
grep -qxF "QTWEBENGINE_CHROMIUM_FLAGS=$VIEWERS_FLAGS" "$WORK/browser.env" ||
    fail "the browser got other engine flags: $(grep '^QTWEBENGINE_CHROMIUM_FLAGS=' "$WORK/browser.env")"
for variable in QT_XCB_GL_INTEGRATION MALLOC_ARENA_MAX; do
    ! grep -q "^$variable=" "$WORK/browser.env" || fail "the browser got Zantivo's $variable"
done
# The browser is still starting; the window answers all the same.
click_in_window 200 250
xdotool key F1
frame_becomes "$COMPACT_FRAME"
echo "PASS: desktop window menu"

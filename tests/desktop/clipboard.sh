#!/usr/bin/env bash
# The clipboard and the selection stay the viewer's, case by case, each from a
# fresh start: what another program holds on them survives a page that copies
# its own text in the handler of the viewer's click, and one that selects it as
# the mouse moves over the page while the number box has the focus, where a
# selection of the viewer's still lands; a line the viewer selects with the
# mouse lands in the selection, however late the page's renderer takes the
# drag, and the page's own selection as the button comes up does not; the
# viewer's copy lands on the clipboard when the page's renderer takes seconds
# to answer the copy key, and when it takes seconds over a copy from the page's
# menu while another window has taken the focus; another program that holds the
# selection and never hands it over slows neither Zantivo's start nor its
# window. The cases named after the usual arguments are tried, all of them if
# none is named; --silent-owner=PROGRAM names the stand-in for that program.
ASKED_CASES=()
SILENT_OWNER=
for argument in "${@:4}"; do
    case $argument in
    --silent-owner=*) SILENT_OWNER=${argument#*=} ;;
    *) ASKED_CASES+=("$argument") ;;
    esac
done
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
require xclip xclip xmessage x11-utils

# What the pages that the viewer selects in show on their top line.
NOTES='频道笔记 channel notes'

clipboard() { xclip -o -selection "$1" 2>/dev/null || true; }
# Usage: holds clipboard|primary TEXT
holds() { [ "$(clipboard "$1")" = "$2" ]; }
# Usage: hold_elsewhere clipboard|primary TEXT: another program holds TEXT
# there until another takes it.
hold_elsewhere() { printf '%s' "$2" | xclip -selection "$1" 2>/dev/null; }
active_window() { xdotool getactivewindow 2>/dev/null; }
another_window_is_active() { [ "$(active_window)" != "$WINDOW" ]; }
other_windows_show() { [ -n "$(other_windows)" ]; }

# Usage: watch_5 KIND: Zantivo on a fresh portal whose live pages are of
# KIND, showing channel 5.
watch_5() {
    start_portal "$1"
    start_zantivo
    eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm ||
        fail "$1: the home page did not load"
    xdotool type --delay 50 5
    xdotool key Return
    eventually portal_was_asked_for /beacon/loaded/live/5.html || fail "$1: 5 did not load"
}

# Where the window's client area starts on the screen: "x y".
window_origin() {
    xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# Drags the mouse over the top line of the page, from its left end to well
# past its text.
select_the_top_line() {
    local x y step
    read -r x y < <(window_origin)
    xdotool mousemove $((x + 4)) $((y + 60)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        sleep 0.05
        xdotool mousemove $((x + 4 + step * 60)) $((y + 62))
    done
    xdotool mouseup 1
}

# Another program takes the selection, says it holds it in six formats and
# never hands any over; what it is asked for goes to owner.log.
hold_silently() {
    [ -n "$SILENT_OWNER" ] || fail "no silent owner given (--silent-owner=PROGRAM)"
    "$SILENT_OWNER" 6 >>"$WORK/owner.log" 2>&1 &
    PIDS+=($!)
    eventually grep -q holding "$WORK/owner.log" || fail "the silent owner did not start: $(cat "$WORK/owner.log")"
    : >"$WORK/owner.log"
}

# Double-clicks the word "channel" on the top line of the page.
double_click_on_channel() {
    local x y
    read -r x y < <(window_origin)
    xdotool mousemove $((x + 260)) $((y + 62)) click --repeat 2 --delay 80 1
}

try() {
    local case=$1
    case $case in
    silent-owner)
        # Zantivo starts while the selection is held, and its window goes on
        # answering when another such program takes it: each format asked for
        # would hold the window for seconds. Its text alone is asked for, and
        # never waited for.
        hold_silently
        watch_5 none
        hold_silently
        local homes
        homes=$(loaded_count /zantivo/home.htm)
        xdotool key F6
        eventually loaded_more_than /zantivo/home.htm "$homes" ||
            fail "$case: F6 did not go home while the selection was held"
        ! grep -v -x "asked for UTF8_STRING" "$WORK/owner.log" ||
            fail "$case: the holder of the selection was asked for more than its text"
        ;;
    page-selects-on-keys)
        # The viewer double-clicks a word; the page selects a command of its own
        # as Control goes down, and as its menu is asked for.
        hold_elsewhere clipboard 'my own note'
        watch_5 selects-on-keys
        double_click_on_channel
        eventually holds primary channel || fail "$case: the word did not land: '$(clipboard primary)'"
        xdotool key ctrl+c
        eventually portal_was_asked_for /beacon/selected-its-own || fail "$case: the page did not select"
        eventually holds clipboard channel || fail "$case: the clipboard holds '$(clipboard clipboard)'"
        holds primary channel || fail "$case: the selection holds '$(clipboard primary)'"
        # And 复制 from its menu.
        hold_elsewhere clipboard 'my own note'
        local x y
        read -r x y < <(window_origin)
        xdotool mousemove $((x + 260)) $((y + 62)) click 3
        eventually other_windows_show || fail "$case: the page's menu did not show"
        xdotool key Up Return # its last item, 复制
        eventually holds clipboard channel ||
            fail "$case: 复制 put '$(clipboard clipboard)' on the clipboard"
        ;;
    page-selects-while-dragged)
        # The page stops the drag's own selecting and selects a command of its
        # own as the mouse moves.
        hold_elsewhere clipboard 'my own note'
        hold_elsewhere primary 'my own selection'
        watch_5 selects-while-dragged
        select_the_top_line
        eventually portal_was_asked_for /beacon/selected-its-own || fail "$case: the page did not select"
        xdotool key ctrl+c
        sleep 0.5
        holds primary 'my own selection' || fail "$case: the selection holds '$(clipboard primary)'"
        holds clipboard 'my own note' || fail "$case: the clipboard holds '$(clipboard clipboard)'"
        ;;
    page-copies)
        hold_elsewhere clipboard 'my own note'
        hold_elsewhere primary 'my own selection'
        watch_5 writes-clipboard
        # A click that comes before the page is first drawn may miss it: it is
        # clicked again until it reports its copy.
        local clicks=0
        until portal_was_asked_for /beacon/copied/true; do
            [ "$clicks" -lt 20 ] || fail "$case: the page did not copy"
            clicks=$((clicks + 1))
            click_in_window 250 250
            sleep 1
        done
        holds clipboard 'my own note' || fail "$case: the clipboard holds '$(clipboard clipboard)'"
        holds primary 'my own selection' || fail "$case: the selection holds '$(clipboard primary)'"
        ;;
    page-selects-past-the-box)
        # The number box has the focus; the page selects as the mouse moves over it.
        hold_elsewhere primary 'my own selection'
        watch_5 writes-clipboard
        click_in_window 60 505 # the number box
        xdotool mousemove_relative 190 -255 sleep 0.2 mousemove_relative 10 10
        eventually portal_was_asked_for /beacon/selected-on-move ||
            fail "$case: the page did not select"
        sleep 0.5
        holds primary 'my own selection' || fail "$case: the selection holds '$(clipboard primary)'"
        # What the viewer selects in the box is the box's.
        xdotool type 12
        xdotool key shift+Home
        eventually holds primary 12 || fail "$case: the box's selection did not land: '$(clipboard primary)'"
        ;;
    viewer-selects)
        # The page's renderer takes the drag seconds late, and selects its
        # own command as the button comes up.
        hold_elsewhere primary 'my own selection'
        watch_5 selects-on-release
        select_the_top_line
        eventually portal_was_asked_for /beacon/selected-its-own ||
            fail "$case: the page did not select its own"
        eventually holds primary "$NOTES" || fail "$case: the selection holds '$(clipboard primary)'"
        sleep 0.5
        holds primary "$NOTES" || fail "$case: then the selection held '$(clipboard primary)'"
        ;;
    viewer-copies-slowly)
        # Each release keeps the page's renderer busy for seconds: the copy key
        # comes while it is.
        hold_elsewhere clipboard 'my own note'
        watch_5 busy-on-release
        select_the_top_line
        xdotool key ctrl+c
        eventually holds clipboard "$NOTES" || fail "$case: the clipboard holds '$(clipboard clipboard)'"
        ;;
    copies-without-focus)
        hold_elsewhere clipboard 'my own note'
        watch_5 busy-on-release
        select_the_top_line
        local x y
        read -r x y < <(window_origin)
        xdotool mousemove $((x + 200)) $((y + 60)) click 3 # the page's menu, on the selection
        eventually other_windows_show || fail "$case: the page's menu did not show"
        xdotool key Up Return # its last item, 复制
        xmessage -geometry +900+600 'another window' 2>/dev/null &
        PIDS+=($!)
        eventually another_window_is_active || fail "$case: the other window did not take the focus"
        eventually holds clipboard "$NOTES" || fail "$case: the clipboard holds '$(clipboard clipboard)'"
        kill $!
        ;;
    esac
    close_zantivo "$case"
    kill "$PORTAL_PID"
    wait "$PORTAL_PID" 2>/dev/null || true
}

start_desktop
CASES=(page-copies page-selects-past-the-box viewer-selects viewer-copies-slowly copies-without-focus
    silent-owner page-selects-on-keys page-selects-while-dragged)
[ ${#ASKED_CASES[@]} -gt 0 ] || ASKED_CASES=("${CASES[@]}")
for asked in "${ASKED_CASES[@]}"; do
    printf '%s\n' "${CASES[@]}" | grep -qxF "$asked" || fail "no case $asked"
    try "$asked"
done
echo "PASS: desktop clipboard: ${ASKED_CASES[*]}"

#!/usr/bin/env bash
# Starting Zantivo while it runs brings the running window to the front, out of
# the tray too, and the second start ends at once.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_session_bus
start_desktop
start_tray
start_portal
start_zantivo
first=$ZANTIVO_PID
frame_becomes "$FULL_FRAME"

xdotool key F8
eventually hidden || fail "F8 did not hide the window"

status=0
timeout 20 "$ZANTIVO_BINARY" >"$WORK/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
eventually zantivo_window >/dev/null || fail "the running window did not come back"
kill -0 "$first" || fail "the first Zantivo is gone"
[ "$(xdotool search --onlyvisible --name '^Zantivo$' | wc -l)" -eq 1 ] || fail "more than one window"
WINDOW=$(zantivo_window)
frame_becomes "$FULL_FRAME"
[ "$(grep -cxF /zantivo/home.htm "$WORK/portal.log")" -eq 1 ] ||
    fail "the second start loaded a page of its own"

# A running Zantivo that does not answer holds a new start up for a moment only.
kill -STOP "$first"
status=0
timeout 20 "$ZANTIVO_BINARY" >"$WORK/third.log" 2>&1 || status=$?
kill -CONT "$first"
[ "$status" -eq 0 ] || fail "a start beside a Zantivo that does not answer ended with status $status"
echo "PASS: desktop single window"

#!/usr/bin/env bash
# Zantivo in a Wayland session (a headless weston). Without a test binary after
# the usual arguments: the binary starts and shows the home page. With one (and
# the test functions to run, if not all): that in-process test runs on the
# compositor, with a portal of its own.
IN_PROCESS_TEST=("${@:4}")
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

require weston weston
start_wayland weston weston --backend=headless-backend.so --idle-time=0

if [ ${#IN_PROCESS_TEST[@]} -gt 0 ]; then
    # A headless compositor takes no typing: the tests send their own events. It
    # also has no seat, so no input method (Qt's Wayland text input would reach
    # for the missing seat) and no clipboard, which the paste cases need.
    export QT_IM_MODULE=none
    "${IN_PROCESS_TEST[@]}" || fail "$(basename "${IN_PROCESS_TEST[0]}") failed on Wayland"
    echo "PASS: $(basename "${IN_PROCESS_TEST[0]}") on Wayland"
    exit 0
fi

start_portal
"$ZANTIVO_BINARY" >"$WORK/zantivo.log" 2>&1 &
ZANTIVO_PID=$!
PIDS+=("$ZANTIVO_PID")
home_loaded() { portal_was_asked_for /beacon/loaded/zantivo/home.htm; }
eventually home_loaded || fail "the home page did not load: $(tail -n 5 "$WORK/zantivo.log")"

kill -0 "$ZANTIVO_PID" || fail "Zantivo ended by itself"
kill -TERM "$ZANTIVO_PID"
wait "$ZANTIVO_PID" || true
echo "PASS: wayland"

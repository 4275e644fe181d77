#!/usr/bin/env bash
# Live pages that do their worst to the window they are shown in, one kind after
# another, each from a fresh start: page dialogs, a "leave this page?" handler,
# addresses meant for another program, a page that takes memory until its
# renderer dies, and one whose script never ends. After each, the viewer is still in charge: F6 goes home, a tree
# row plays, no page started a program, and closing the window ends Zantivo
# with status 0.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# A system browser that records that it was started.
mkdir "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/launches.log"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

start_desktop
# A small script heap, so that a page that hoards memory kills its renderer in
# a moment rather than after gigabytes.
export QTWEBENGINE_CHROMIUM_FLAGS="--js-flags=--max-old-space-size=32"

# Usage: try KIND [click]: with "click", the page gets a click once shown.
try() {
    local kind=$1 click=${2:-}
    rm -f "$WORK/launches.log"
    start_portal "$kind"
    eventually grep -q '^serving' "$WORK/portal.log" || fail "the portal did not start ($kind)"
    start_zantivo
    frame_becomes "50 50 733 562"
    eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm ||
        fail "the home page did not load ($kind)"

    xdotool type --delay 50 5
    xdotool key Return
    eventually portal_was_asked_for /beacon/loaded/live/5.html || fail "$kind: 5 did not load"
    [ -z "$click" ] || click_in_window 250 250
    # Its script loop starts a tenth of a second after the load.
    [ "$kind" != hangs ] || sleep 0.5
    if [ "$kind" = eats-memory ]; then
        # Its renderer is started again once, and the page dies again at once.
        eventually loaded_more_than /live/5.html 1 || fail "$kind: the page was not shown again"
        local deaths=0
        for _ in $(seq 30); do
            sleep 0.1
            [ "$(grep -cxF /live/5.html "$WORK/portal.log")" -le 2 ] || deaths=more
        done
        [ "$deaths" = 0 ] || fail "$kind: the page was loaded $(grep -cxF /live/5.html \
            "$WORK/portal.log") times"
    fi

    local homes
    homes=$(loaded_count /zantivo/home.htm)
    xdotool key F6
    eventually loaded_more_than /zantivo/home.htm "$homes" || fail "$kind: F6 did not go home"
    click_in_window 600 50 # the row 33.CCTV-1综合
    eventually portal_was_asked_for /beacon/loaded/live/33.html ||
        fail "$kind: a tree row did not play"
    ! portal_was_asked_for /confirmed.html && ! portal_was_asked_for /prompted.html ||
        fail "$kind: a page dialog was answered yes"
    [ ! -e "$WORK/launches.log" ] ||
        fail "$kind: a page started the system browser with $(cat "$WORK/launches.log")"

    wmctrl -i -c "$WINDOW"
    local status=0
    wait "$ZANTIVO_PID" || status=$?
    [ "$status" -eq 0 ] || fail "$kind: closing the window ended Zantivo with status $status"
    kill "$PORTAL_PID"
    wait "$PORTAL_PID" 2>/dev/null || true
}

try alerts
try confirms
try prompts
try holds-on-leaving click
try outside-link click
try outside-script click
try eats-memory
try hangs
echo "PASS: desktop hostile pages"

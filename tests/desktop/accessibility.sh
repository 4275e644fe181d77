#!/usr/bin/env bash
# Zantivo through the accessibility bus, as a screen reader meets it: its
# controls, and its own screens over a channel and a page that cannot be opened.
# Usage: accessibility.sh ZANTIVO DEMO_PORTAL PORT VERSION
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_accessible_desktop
start_portal
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_zantivo
frame_becomes "$FULL_FRAME"
check() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility.py" "$@"; }
check controls "$4" # and 33.CCTV-1综合 is chosen

kill "$PORTAL_PID"
wait "$PORTAL_PID" || true
check screen F5 "33  CCTV-1综合" "正在重新连接…"
check screen F6 "首页" "无法打开"
start_portal
check no_screen F5

#!/usr/bin/env bash
# Zantivo through the accessibility bus, as a screen reader meets it: its
# controls, and its own screens over a channel and a page that cannot be opened.
# Usage: accessibility.sh ZANTIVO DEMO_PORTAL PORT VERSION
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

require /usr/libexec/at-spi-bus-launcher at-spi2-core /usr/bin/python3 python3-pyatspi
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "python3 cannot import pyatspi: install the Debian package python3-pyatspi"
start_session_bus
# The bus launcher outlives a display it is tied to no longer: start it first.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
PIDS+=($!)
start_desktop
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

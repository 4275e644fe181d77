#!/usr/bin/env bash
# Builds Zantivo and starts it against the loopback demo portal.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    exit 1
fi

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}"
build_dir="$ZANTIVO_ROOT/build/demo"
# Only what runs here, the program and the demo portal: the tests are built by
# ./test.sh, in builds of their own.
# shellcheck disable=SC2046
build_zantivo "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZANTIVO_BUILD_TESTS=OFF \
    $(loopback_roots "$DEMO_PORTAL_PORT")

# The web engine's sandbox cannot start as root (a container, a fresh server).
if [ "$(id -u)" -eq 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX+set}" ]; then
    echo "run.sh: running as root, so the demo runs with the web engine's sandbox off."
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

portal_log=$(mktemp)
"$build_dir/demo/demo_portal" "$DEMO_PORTAL_PORT" stream >"$portal_log" &
portal=$!
trap 'kill "$portal" 2>/dev/null || true; rm -f "$portal_log"' EXIT
# Zantivo asks for the home page at once: the portal listens first.
for _ in $(seq 100); do
    grep -q '^serving' "$portal_log" && break
    kill -0 "$portal" 2>/dev/null || { echo "run.sh: the demo portal did not start." >&2; exit 1; }
    sleep 0.05
done
"$build_dir/app/zantivo"

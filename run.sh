#!/usr/bin/env bash
# Builds Zantivo and starts it against the loopback demo portal.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
build_dir="$ZANTIVO_ROOT/build/demo"
# shellcheck disable=SC2046
build_zantivo "$build_dir" -DCMAKE_BUILD_TYPE=Release $(loopback_roots "$DEMO_PORTAL_PORT")

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    exit 1
fi

"$build_dir/tests/portal/demo_portal" "$DEMO_PORTAL_PORT" >/dev/null &
portal=$!
trap 'kill "$portal" 2>/dev/null || true' EXIT
"$build_dir/app/zantivo"

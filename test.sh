#!/usr/bin/env bash
# Builds Zantivo and runs every test, the desktop tests included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${DESKTOP_TEST_PACKAGES[@]}"
build_dir="$ZANTIVO_ROOT/build/test"
# shellcheck disable=SC2046
build_zantivo "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTIVO_WERROR=ON \
    -DZANTIVO_TEST_PORTAL_PORT="$TEST_PORTAL_PORT" $(loopback_roots "$TEST_PORTAL_PORT")

# The web engine's sandbox cannot start as root; users never run the tests so.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

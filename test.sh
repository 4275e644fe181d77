#!/usr/bin/env bash
# Builds Zantivo and runs every test, the desktop tests included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}" "${DESKTOP_TEST_PACKAGES[@]}"

# Two builds: one as shipped, one with AddressSanitizer and
# UndefinedBehaviorSanitizer. Each has a portal port of its own, so that their
# tests run side by side.
build_dir="$ZANTIVO_ROOT/build/test"
# shellcheck disable=SC2046
build_zantivo "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTIVO_WERROR=ON \
    -DZANTIVO_TEST_PORTAL_PORT="$TEST_PORTAL_PORT" $(loopback_roots "$TEST_PORTAL_PORT")
sanitize_dir="$ZANTIVO_ROOT/build/asan"
# shellcheck disable=SC2046
build_zantivo "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTIVO_WERROR=ON \
    -DZANTIVO_SANITIZE=ON -DZANTIVO_TEST_PORTAL_PORT="$SANITIZED_TEST_PORTAL_PORT" \
    $(loopback_roots "$SANITIZED_TEST_PORTAL_PORT")

# The web engine's sandbox cannot start as root; users never run the tests so.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# The two sets of tests below run at once and share the cores.
jobs=$(($(nproc) / 2))
[ "$jobs" -ge 1 ] || jobs=1

run_tests() {
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
}

run_sanitized_tests() {
    local status=0
    # The web engine deletes some objects with a size other than the one they
    # were made with, which ASan reports as a new-delete-type-mismatch: that check
    # is off, and -Wdelete-non-virtual-dtor (in -Wall) warns of the same mistake
    # in our code.
    local options=abort_on_error=1:new_delete_type_mismatch=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$ZANTIVO_ROOT/tests/lsan.supp"
    ASAN_OPTIONS="detect_leaks=1:$options" \
        ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$jobs" \
        --exclude-regex '^(desktop|wayland)_' || status=1
    # On a real display the GL driver is unloaded before the leak check and its
    # blocks are reported without a stack that a suppression could name: the
    # desktop tests look for memory errors and undefined behaviour, not for
    # leaks. The in-process tests on Wayland have just run under the sanitizers
    # on their own.
    ASAN_OPTIONS="detect_leaks=0:$options" \
        ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$jobs" \
        --tests-regex '^desktop_' || status=1
    return "$status"
}

# Both sets at once, most of whose time is spent waiting on windows; each one's
# report follows the other's.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_tests >"$logs/tests" 2>&1 &
tests=$!
run_sanitized_tests >"$logs/sanitized" 2>&1 &
sanitized=$!
status=0
wait "$tests" || status=1
wait "$sanitized" || status=1
echo "== The build as shipped ($build_dir)"
cat "$logs/tests"
echo "== The build with the sanitizers ($sanitize_dir)"
cat "$logs/sanitized"
exit "$status"

#!/usr/bin/env bash
# Repeats what tears web views down, to catch what happens once in many runs:
# each in-process test binary run TIMES times in a row (default 30), of the
# build as shipped and of the sanitized build, then the real binary started and
# closed STARTS times (default 100) while a live page loads or plays. Too long
# for every test run: run it after a change to how views are made or go.
# Usage: tests/repeat.sh [TIMES [STARTS]]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
TIMES=${1:-30}
STARTS=${2:-100}

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}" "${DESKTOP_TEST_PACKAGES[@]}"
build_test_builds

# The two builds side by side, as in test.sh, each on half the cores.
jobs=$(($(nproc) / 2))
[ "$jobs" -ge 1 ] || jobs=1
repeat_tests() {
    echo "== $TIMES runs of each in-process test of $1"
    ASAN_OPTIONS="detect_leaks=0:$SANITIZER_OPTIONS" \
        ctest --test-dir "$1" --output-on-failure --parallel "$jobs" \
        --repeat "until-fail:$TIMES" --tests-regex '^tst_'
}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
repeat_tests "$TEST_BUILD_DIR" >"$logs/tests" 2>&1 &
tests=$!
repeat_tests "$SANITIZED_BUILD_DIR" >"$logs/sanitized" 2>&1 &
sanitized=$!
status=0
wait "$tests" || status=1
wait "$sanitized" || status=1
cat "$logs/tests" "$logs/sanitized"
for build in "$TEST_BUILD_DIR" "$SANITIZED_BUILD_DIR"; do
    port=$TEST_PORTAL_PORT
    [ "$build" = "$TEST_BUILD_DIR" ] || port=$SANITIZED_TEST_PORTAL_PORT
    echo "== $STARTS starts and closes of $build/app/zantivo"
    ASAN_OPTIONS="detect_leaks=0:$SANITIZER_OPTIONS" \
        bash "$ZANTIVO_ROOT/tests/desktop/start_and_close.sh" "$build/app/zantivo" \
        "$build/demo/demo_portal" "$port" "$STARTS" || status=1
done
exit "$status"

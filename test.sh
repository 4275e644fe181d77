#!/usr/bin/env bash
# Builds Zantivo and runs every test, the desktop tests included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" \
    "${DESKTOP_TEST_PACKAGES[@]}"

# The habits that the sources keep: C++ as .clang-format lays it out, and shell
# scripts as shellcheck finds nothing to say of.
sources() {
    find "$ZANTIVO_ROOT" -path "$ZANTIVO_ROOT/build" -prune -o -path "$ZANTIVO_ROOT/.git" -prune \
        -o -type f "$@" -print
}
sources \( -name '*.cpp' -o -name '*.h' \) | xargs clang-format --dry-run -Werror
sources \( -name '*.sh' -o -path "$ZANTIVO_ROOT/.ci/run" \) | xargs shellcheck -x

build_test_builds
build_dir=$TEST_BUILD_DIR
sanitize_dir=$SANITIZED_BUILD_DIR

# The cores that the tests may use: those this run may run on (nproc heeds
# taskset), or fewer where a container's CPU quota allows less (cgroup v2, then
# v1), which nproc does not see.
cores() {
    local cores quota period
    cores=$(nproc)
    if ! read -r quota period 2>/dev/null </sys/fs/cgroup/cpu.max; then
        { read -r quota </sys/fs/cgroup/cpu/cpu.cfs_quota_us &&
            read -r period </sys/fs/cgroup/cpu/cpu.cfs_period_us; } 2>/dev/null || quota=max
    fi
    if [[ $quota =~ ^[0-9]+$ && $period =~ ^[0-9]+$ ]] && [ "$period" -gt 0 ]; then
        quota=$(((quota + period - 1) / period))
        [ "$quota" -ge "$cores" ] || cores=$quota
    fi
    echo "$cores"
}

# The two sets of tests below run at once. A test spends most of its time
# waiting on windows and pages, not on a core: each set may run as many at once
# as there are cores.
jobs=$(cores)

run_tests() {
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
}

# The desktop tests leave leaks alone (tests/CMakeLists.txt says why), and the
# in-process tests on Wayland run under the sanitizers on their own already.
run_sanitized_tests() {
    ASAN_OPTIONS="detect_leaks=1:$SANITIZER_OPTIONS" \
        ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$jobs" \
        --exclude-regex '^wayland_'
}

# Both sets at once, most of whose time is spent waiting on windows; each one's
# report follows the other's.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Every process the tests start inherits this mark, so that what outlives its
# test can be found afterwards, even once its parent is gone.
export ZANTIVO_TEST_RUN="$$.$RANDOM"
left_behind() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
        grep -qzxF "ZANTIVO_TEST_RUN=$ZANTIVO_TEST_RUN" "$environ" 2>/dev/null || continue
        echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}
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
# A test's processes end with it; give the last ones a moment to go.
for _ in $(seq 50); do
    [ -z "$(left_behind)" ] && break
    sleep 0.1
done
if [ -n "$(left_behind)" ]; then
    echo "== Processes of the tests still running:"
    left_behind
    status=1
fi
exit "$status"

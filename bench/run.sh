#!/usr/bin/env bash
# Start-up, page-load, channel-selection and memory benchmark of Zantivo (A)
# against a bare one-view Qt WebEngine window (B) and Debian's Chromium in app
# mode (C), on a private X display against the loopback demo portal.
#
# Usage: bench/run.sh [RUNS]     A B C in turn, one warm-up round and RUNS counted
#                                rounds (default 5); writes bench/results.md
#        bench/run.sh --variants [RUNS]
#                                A and B under other engine settings (default 3
#                                rounds); writes bench/variants.md
#        bench/run.sh --live [ZAPS]
#                                A B C on the live stream: zap time, CPU, frames
#                                dropped and memory while watching, and memory
#                                after ZAPS channel changes (default 500); writes
#                                bench/live.md
#        bench/run.sh --live full-screen
#                                only the full-screen rows of --live, each way on
#                                four channel changes unless WATCHED_CHANGES says;
#                                writes their part of bench/live.md
#        bench/run.sh --soak [MINUTES]
#                                A B C for MINUTES (default 60), all at once,
#                                each on one live channel and each again through
#                                a channel change every 36 s; the memory every
#                                minute; writes bench/soak.md and bench/soak.png
#        bench/run.sh --trace [SECONDS]
#                                A B C zapping as in --live, each traced by its
#                                engine for SECONDS (default 20); each zap split
#                                into its steps; writes bench/zap-trace.md
#
# What the modes share is in lib/measure.sh, each mode in modes/, and
# report.py writes the tables from the samples.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
BENCH=$(dirname "${BASH_SOURCE[0]}")
source "$BENCH/../scripts/common.sh"

BENCH_PORT=47188
HOME_URL=http://127.0.0.1:$BENCH_PORT/zantivo/home.htm
LIVE_ROOT=http://127.0.0.1:$BENCH_PORT/live
SETTLE=1.0 # seconds between a page's load beacon and reading the memory use

MODE=main
case ${1:-} in
--variants | --live | --soak | --trace)
    MODE=${1#--}
    shift
    ;;
esac
case $MODE in
main) RUNS=${1:-5} SELECTIONS=500 TIMED_SELECTIONS=200 ;;
variants) RUNS=${1:-3} SELECTIONS=200 TIMED_SELECTIONS=200 ;;
live)
    RUNS=1 WATCHED_SECONDS=13
    if [ "${1:-}" = full-screen ]; then
        FULL_SCREEN_ONLY=1 ZAPS=0 WATCHED_CHANGES=${WATCHED_CHANGES:-4}
    else
        ZAPS=${1:-500} WATCHED_CHANGES=${WATCHED_CHANGES:-10}
    fi
    ;;
# The demo portal's soak pages: below this channel they play on, the others
# go on to the next channel after this long (kSoakWatchedChannels and
# kSoakedMilliseconds).
soak) RUNS=1 SOAK_MINUTES=${1:-60} WATCHED_BELOW=100 CHANGE_SECONDS=36 ;;
trace) RUNS=1 TRACE_SECONDS=${1:-20} ;;
esac

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}" xvfb xauth openbox xdotool \
    x11-utils dbus procps chromium gnuplot-nox python3 imagemagick
BUILD_DIR=$ZANTIVO_ROOT/build/bench
# shellcheck disable=SC2046
cmake -S "$ZANTIVO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZANTIVO_BUILD_BENCH=ON $(loopback_roots "$BENCH_PORT") >/dev/null
cmake --build "$BUILD_DIR" --target zantivo demo_portal bare_viewer tree_fill_bench gl_probe
ZANTIVO=$BUILD_DIR/app/zantivo
BARE_VIEWER=$BUILD_DIR/bench/bare_viewer
TREE_FILL=$BUILD_DIR/bench/tree_fill_bench
GL_PROBE=$BUILD_DIR/bench/gl_probe

# shellcheck disable=SC2054 # the comma is --window-size's
CHROMIUM_FLAGS=(--no-first-run --disable-background-networking --disable-component-update
    --disable-sync --disable-default-apps --window-size=536,480)
# Neither engine's sandbox can start as root.
if [ "$(id -u)" -eq 0 ]; then
    CHROMIUM_FLAGS+=(--no-sandbox)
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

LOGS=$BUILD_DIR/bench-logs # the raw logs of the last run, kept for a look
rm -rf "$LOGS"
mkdir -p "$LOGS"
SAMPLES=$LOGS/samples.tsv # "label run measure value" lines
FACTS=$LOGS/facts.tsv     # "name value" lines: what the run was, for the report
: >"$SAMPLES"
: >"$FACTS"

# Each mode sources lib/measure.sh, starts the session and records its
# samples and the facts of the run; the session ends with the script.
case $MODE in
main) source "$BENCH/modes/main.sh" ;;
variants) source "$BENCH/modes/variants.sh" ;;
live) source "$BENCH/modes/live.sh" ;;
soak) source "$BENCH/modes/soak.sh" ;;
trace) source "$BENCH/modes/trace.sh" ;;
esac
fact mode "$MODE"
fact machine "$(machine)"
"$BENCH/report.py" "$LOGS"

# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh --trace: A, B and C zapping through the demo portal's live
# pages as --live does, each traced by its engine for TRACE_SECONDS through
# its DevTools server on the loopback, from the tenth change on; each zap of
# the trace is split into its steps.

source "$BENCH/lib/measure.sh"

DEVTOOLS_PORT=$((BENCH_PORT + 1))

trace_zaps() {
    start_portal stream-zapped
    start_on_channel 1
    # Past the first video's one-off costs, as the memory of --live is.
    await_portal "/beacon/first-frame/live/11.html" 60 || fail "$LABEL: channel 11 showed no frame"
    "$BENCH/zap_trace.py" record "$DEVTOOLS_PORT" "$TRACE_SECONDS" "$LOGS/trace-$LABEL.json"
    stop_tree "$PID"
    "$BENCH/zap_trace.py" split "$LOGS/trace-$LABEL.json" "$LABEL" >>"$SAMPLES"
    rm -rf "$LOGS/chromium-$LABEL"
}

CHROMIUM_FLAGS+=(--remote-debugging-port="$DEVTOOLS_PORT")
start_session
fact trace_seconds "$TRACE_SECONDS"
for LABEL in A B C; do
    KIND=$LABEL VARIANT_ENV=("QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$DEVTOOLS_PORT")
    trace_zaps
done

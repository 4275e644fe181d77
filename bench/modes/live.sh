# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh --live: A, B and C on the demo portal's live stream, one after
# the other, watching ten channels and then changing channels ZAPS times; and
# Zantivo drawing through OpenGL watching ten channels.

source "$BENCH/lib/measure.sh"

# Watching: each channel's page plays for a while and goes on to the next.
# From each page's leaving to the next one's first frame is a zap; the cores
# used while a channel plays are read over ten seconds from /proc, the memory
# after them.
watch_channels() {
    local channel leaving first cpu_from cpu_to from to
    start_portal stream-watched
    start_on_channel 1
    for ((channel = 1; channel <= WATCHED_CHANGES + 1; channel++)); do
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        first=$FOUND
        [ "$channel" -eq 1 ] || record zap "$(ms_between "$leaving" "$first")"
        nap 1
        cpu_from=$(tree_cpu "$PID") from=$EPOCHREALTIME
        nap 10
        cpu_to=$(tree_cpu "$PID") to=$EPOCHREALTIME
        record cpu "$(awk -v c=$((cpu_to - cpu_from)) -v t="$CLOCK_TICKS" -v a="$from" -v b="$to" \
            'BEGIN { printf "%.3f", c / t / (b - a) }')"
        tree_memory "$PID" "watching channel $channel"
        record pss_watching "$(mib "$PSS")"
        await_portal "/beacon/leaving/live/$channel.html?" 30 prefix ||
            fail "$LABEL: channel $channel did not go on"
        leaving=$FOUND
        record_frames
    done
    printf '%-4s watched %d channels: zap %s ms, %s cores, PSS %s MiB\n' "$LABEL" \
        $((WATCHED_CHANGES + 1)) "$(cell "$LABEL" zap 0)" "$(cell "$LABEL" cpu 2)" \
        "$(cell "$LABEL" pss_watching 0)"
    stop_tree "$PID"
}

# Zapping: each page goes on half a second after its first frame. The memory is
# read just after the first frame of a channel: once the first ten changes have
# made the one-off costs of the first video, and after ZAPS changes more.
zap_channels() {
    local channel first=11 first_pss
    start_portal stream-zapped
    start_on_channel 1
    for ((channel = 1; channel <= first + ZAPS; channel++)); do
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        if [ "$channel" -eq $first ] || [ "$channel" -eq $((first + ZAPS)) ]; then
            nap 0.2
            tree_memory "$PID" "zapped to channel $channel"
            [ "$channel" -gt $first ] || first_pss=$PSS
        fi
    done
    record pss_zapped "$(mib "$PSS")"
    record zap_growth "$(mib $((PSS - first_pss)))"
    printf '%-4s after %d changes: PSS %s MiB, growth %s MiB\n' "$LABEL" "$ZAPS" \
        "$(mib "$PSS")" "$(mib $((PSS - first_pss)))"
    stop_tree "$PID"
}

run_live() {
    local entry words
    RUN=1
    for entry in "$@"; do
        read -r -a words <<<"$entry"
        LABEL=${words[0]} KIND=${words[1]} VARIANT_ENV=("${words[@]:2}") BARE_ARGS=()
        watch_channels
        [ "$ZAPS" -eq 0 ] || zap_channels
        rm -rf "$LOGS/chromium-$LABEL"
    done
}

CLOCK_TICKS=$(getconf CLK_TCK)
start_session
fact zaps "$ZAPS"
fact watched_changes "$WATCHED_CHANGES"
fact watched_seconds "$WATCHED_SECONDS"
run_live "A A" "B B" "C C"
# Drawing through OpenGL (Mesa's software rasterizer here) instead.
ZAPS=0 run_live "A:opengl A QT_XCB_GL_INTEGRATION=xcb_glx QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl"

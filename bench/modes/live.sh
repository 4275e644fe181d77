# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh --live: A, B and C on the demo portal's live stream, one after
# the other, watching ten channels and then changing channels ZAPS times;
# Zantivo drawing through OpenGL watching ten channels; A, B and C again
# watching ten channels of the 1080p stream in the window; and each stream
# filling the screen in Zantivo, in Zantivo kept to the engine's own scaling,
# and in Chromium. With FULL_SCREEN_ONLY set, only the last. The display is
# 1920 × 1080, as a full-HD screen.

SCREEN_SIZE=1920x1080
source "$BENCH/lib/measure.sh"

# How the channels are watched: SETTING is empty for the 720p stream in the
# window, else "window-1080p", "full-720p" or "full-1080p", and the names of
# the samples end in ":$SETTING".
SETTING=

# Where a double click lands on the picture of a live page, in the program's
# window: below Zantivo's menu bar, and in Chromium below the bar that may
# tell of --no-sandbox or not.
declare -A PICTURE_Y=([A]=234 [B]=211 [C]=240)
PICTURE_X=264

# The program's window that shows the page.
page_window() {
    if [ "$KIND" = A ]; then
        xdotool search --pid "$PID" --onlyvisible --name '^Zantivo$' | head -n 1
    else
        xdotool search --pid "$PID" --onlyvisible | head -n 1
    fi
}

# Whether a shown window of the program covers the whole display.
covers_the_display() {
    local id
    for id in $(xdotool search --pid "$PID" --onlyvisible 2>/dev/null); do
        [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/ { print $2 }')" != "$SCREEN_SIZE" ] ||
            return 0
    done
    return 1
}

# Has the page of channel $1 fill the screen with its picture, as a viewer
# does, by a double click on it, and waits until the page says it fills the
# screen and a window of the program covers the display. As root Chromium first
# has its bar closed that tells of --no-sandbox above its pages: it would stay
# above the page that fills the screen.
fill_the_screen() {
    local window
    window=$(page_window)
    [ -n "$window" ] || fail "$LABEL: no window shows channel $1"
    if [ "$KIND" = C ] && [ "$1" -eq 1 ] && [ "$(id -u)" -eq 0 ]; then
        xdotool mousemove --window "$window" 506 28 click 1
        nap 0.5
    fi
    xdotool mousemove --window "$window" "$PICTURE_X" "${PICTURE_Y[$KIND]}" \
        click --repeat 2 --delay 100 1
    await_portal "/beacon/full-screen/live/$1.html" 10 ||
        fail "$LABEL: channel $1 did not fill the screen"
    eventually covers_the_display || fail "$LABEL: channel $1 filled no window over the display"
}

# The part of the screen that shows the test picture's noise squares while a
# page fills it with the picture: how many of its lines repeat tells how
# smoothly the picture was scaled.
NOISE_SQUARES=200x160+1230+690

# Records what A's log tells from line $1 on of the frames it scaled to the
# screen, one line each time a page stopped filling it.
record_scaling() {
    local frames each slow suffix=${SETTING:+:$SETTING}
    while read -r frames each slow; do
        record "scaled$suffix" "$frames"
        record "scale_ms$suffix" "$each"
        record "slow_scaled$suffix" "$slow"
    done < <(tail -n "+$1" "$LOGS/$LABEL.log" | sed -n \
        's/.*scaled \([0-9]*\) frames to the screen: \([0-9.]*\) ms each, .*, \([0-9]*\) over .*/\1 \2 \3/p')
}

# Watching: each channel's page plays for a while and goes on to the next.
# From each page's leaving to the next one's first frame is a zap, in the
# window; full screen the page is first made to fill it. The cores used while a
# channel plays are read over ten seconds from /proc, the memory after them;
# full screen also with the display server's, and a screenshot after them.
watch_channels() {
    local channel leaving first cpu_from cpu_to server_from server_to from to
    local suffix=${SETTING:+:$SETTING} log_from
    touch "$LOGS/$LABEL.log"
    log_from=$(($(wc -l <"$LOGS/$LABEL.log") + 1))
    start_portal stream-watched "${SETTING#*-}"
    start_on_channel 1
    for ((channel = 1; channel <= WATCHED_CHANGES + 1; channel++)); do
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        first=$FOUND
        if [ "${SETTING%-*}" = full ]; then
            fill_the_screen "$channel"
        elif [ "$channel" -gt 1 ]; then
            record "zap$suffix" "$(ms_between "$leaving" "$first")"
        fi
        nap 1
        # The display server puts what a program draws on the screen.
        cpu_from=$(tree_cpu "$PID") server_from=$(tree_cpu "$DISPLAY_SERVER") from=$EPOCHREALTIME
        nap 10
        cpu_to=$(tree_cpu "$PID") server_to=$(tree_cpu "$DISPLAY_SERVER") to=$EPOCHREALTIME
        record "cpu$suffix" "$(cores $((cpu_to - cpu_from)) "$from" "$to")"
        record "cpu_shown$suffix" "$(cores $((cpu_to - cpu_from + server_to - server_from)) \
            "$from" "$to")"
        tree_memory "$PID" "watching channel $channel${SETTING:+, $SETTING}"
        record "pss_watching$suffix" "$(mib "$PSS")"
        # What the screen showed, to look at afterwards.
        if [ "${SETTING%-*}" = full ]; then
            import -window root "$LOGS/screen.png"
            record "repeated$suffix" "$("$ZANTIVO_ROOT/tests/desktop/repeated_lines.py" \
                "$LOGS/screen.png" "$NOISE_SQUARES")"
            [ "$channel" -gt 1 ] || mv "$LOGS/screen.png" "$LOGS/screen-$LABEL-$SETTING.png"
        elif [ "$channel" -eq 1 ]; then
            import -window root "$LOGS/screen-$LABEL${SETTING:+-$SETTING}.png"
        fi
        await_portal "/beacon/leaving/live/$channel.html?" 30 prefix ||
            fail "$LABEL: channel $channel did not go on"
        leaving=$FOUND
        record_frames "$suffix"
    done
    printf '%-4s watched %d channels%s: zap %s ms, %s cores, PSS %s MiB\n' "$LABEL" \
        $((WATCHED_CHANGES + 1)) "${SETTING:+, $SETTING}" "$(cell "$LABEL" "zap$suffix" 0)" \
        "$(cell "$LABEL" "cpu$suffix" 2)" "$(cell "$LABEL" "pss_watching$suffix" 0)"
    stop_tree "$PID"
    [ "$KIND" != A ] || record_scaling "$log_from"
}

# Cores used: $1 ticks between the times $2 and $3.
cores() {
    awk -v c="$1" -v t="$CLOCK_TICKS" -v a="$2" -v b="$3" 'BEGIN { printf "%.3f", c / t / (b - a) }'
}

# Zapping: each page goes on half a second after its first frame; each change
# is a zap as above. The memory is read just after the first frame of a
# channel: once the first ten changes have made the one-off costs of the first
# video, and after ZAPS changes more.
zap_channels() {
    local channel first=11 first_pss leaving
    start_portal stream-zapped
    start_on_channel 1
    for ((channel = 1; channel <= first + ZAPS; channel++)); do
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        [ "$channel" -eq 1 ] || record zap_zapping "$(ms_between "$leaving" "$FOUND")"
        if [ "$channel" -eq $first ] || [ "$channel" -eq $((first + ZAPS)) ]; then
            nap 0.2
            tree_memory "$PID" "zapped to channel $channel"
            [ "$channel" -gt $first ] || first_pss=$PSS
        fi
        [ "$channel" -eq $((first + ZAPS)) ] && break
        await_portal "/beacon/leaving/live/$channel.html?" 30 prefix ||
            fail "$LABEL: channel $channel did not go on"
        leaving=$FOUND
    done
    record pss_zapped "$(mib "$PSS")"
    record zap_growth "$(mib $((PSS - first_pss)))"
    printf '%-4s after %d changes: PSS %s MiB, growth %s MiB, zap %s ms\n' "$LABEL" "$ZAPS" \
        "$(mib "$PSS")" "$(mib $((PSS - first_pss)))" "$(cell "$LABEL" zap_zapping 0)"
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
fact screen_size "${SCREEN_SIZE/x/ × }"
fact load "$(cut -d ' ' -f 1-3 /proc/loadavg)"
if [ -z "${FULL_SCREEN_ONLY:-}" ]; then
    run_live "A A" "B B" "C C"
    # Drawing through OpenGL (Mesa's software rasterizer here) instead.
    ZAPS=0 run_live "A:opengl A QT_XCB_GL_INTEGRATION=xcb_glx QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl"
    # What Zantivo's bound on the C library's allocator arenas buys: A with as many
    # as the library gives by itself, eight a processor.
    run_live "A:unbound-arenas A MALLOC_ARENA_MAX=$((8 * $(nproc)))"
    SETTING=window-1080p ZAPS=0 run_live "A A" "B B" "C C"
fi
# Full screen: Zantivo telling how long it took to scale its frames, Zantivo
# kept to the engine's own scaling, and Chromium.
SCALING_LOG=QT_LOGGING_RULES=zantivo.full_screen.info=true
for SETTING in full-720p full-1080p; do
    ZAPS=0 run_live "A A $SCALING_LOG" "A:today A ZANTIVO_FULL_SCREEN_SCALING=off" "C C"
done
fact full_screen_only "${FULL_SCREEN_ONLY:-}"
fact load_after "$(cut -d ' ' -f 1-3 /proc/loadavg)"

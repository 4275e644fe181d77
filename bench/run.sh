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
#        bench/run.sh --soak [MINUTES]
#                                A B C for MINUTES (default 60), all at once,
#                                each on one live channel and each again through
#                                a channel change every 36 s; the memory every
#                                minute; writes bench/soak.md and bench/soak.png
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop_session.sh"

BENCH_PORT=47188
HOME_URL=http://127.0.0.1:$BENCH_PORT/zantivo/home.htm
LIVE_ROOT=http://127.0.0.1:$BENCH_PORT/live
SETTLE=1.0 # seconds between a page's load beacon and reading the memory use

MODE=main
case ${1:-} in
--variants | --live | --soak)
    MODE=${1#--}
    shift
    ;;
esac
case $MODE in
main) RUNS=${1:-5} SELECTIONS=500 TIMED_SELECTIONS=200 ;;
variants) RUNS=${1:-3} SELECTIONS=200 TIMED_SELECTIONS=200 ;;
live) RUNS=1 ZAPS=${1:-500} WATCHED_CHANGES=${WATCHED_CHANGES:-10} WATCHED_SECONDS=13 ;;
# The demo portal's soak pages: below this channel they play on, the others
# go on to the next channel after this long (kSoakWatchedChannels and
# kSoakedMilliseconds).
soak) RUNS=1 SOAK_MINUTES=${1:-60} WATCHED_BELOW=100 CHANGE_SECONDS=36 ;;
esac

# shellcheck disable=SC2046
install_packages "${BUILD_PACKAGES[@]}" $(npm_packages) "${RUN_PACKAGES[@]}" xvfb xauth openbox xdotool \
    x11-utils dbus procps chromium gnuplot-nox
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
WORK=$LOGS
SAMPLES=$LOGS/samples.tsv # "label run measure value" lines
: >"$SAMPLES"
trap stop_processes EXIT

fail() {
    echo "bench: $*" >&2
    exit 1
}

# Prefixes each line read with the time it arrived, in seconds since the epoch.
stamp_lines() {
    local line
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done
}

# Sleeps without starting a process: a read that times out on a silent FIFO.
mkfifo "$LOGS/silence"
exec {SILENCE}<>"$LOGS/silence"
nap() { read -r -t "$1" -u "$SILENCE" || true; }

start_session() {
    start_display
    start_session_bus
    # Every top-level window mapped on the display, time-stamped.
    xev -root -event substructure > >(stamp_lines >"$LOGS/x-events.log") &
    PIDS+=($!)
    start_portal none
    mkfifo "$LOGS/bare-viewer-input"
    exec {BARE_INPUT}<>"$LOGS/bare-viewer-input"
}

# Starts the portal with live pages of the kind $1 (see demo_portal), in place
# of the one running, and reads its log from the start.
start_portal() {
    local log=$LOGS/portal-${LABEL:-session}-$1.log
    if [ -n "${PORTAL_PID:-}" ]; then
        kill "$PORTAL_PID" 2>/dev/null || true
        wait "$PORTAL_PID" 2>/dev/null || true
    fi
    "$BUILD_DIR/demo/demo_portal" "$BENCH_PORT" "$1" > >(stamp_lines >"$log") &
    PORTAL_PID=$!
    PORTAL_LOG=$log
    PIDS+=("$PORTAL_PID")
    eventually grep -qs ' serving' "$log" || fail "the portal did not start"
    exec {PORTAL}<"$log"
    PENDING=
}

# Skips what the portal printed so far.
skip_portal_lines() {
    local line
    while IFS= read -r line <&"$PORTAL"; do :; done
    PENDING=$line # a line still being written
}

# Waits up to $2 seconds for the portal to print the path $1, or with a third
# argument "prefix" a path that starts so; sets FOUND to the time it arrived and
# FOUND_PATH to the path.
await_portal() {
    local want=$1 deadline=$((EPOCHSECONDS + $2)) line
    while :; do
        if IFS= read -r line <&"$PORTAL"; then
            line=$PENDING$line
            PENDING=
            if [ "${line#* }" = "$want" ] || { [ "${3:-}" = prefix ] &&
                [[ ${line#* } == "$want"* ]]; }; then
                FOUND=${line%% *}
                FOUND_PATH=${line#* }
                return 0
            fi
        else
            PENDING+=$line
            [ "$EPOCHSECONDS" -le "$deadline" ] || return 1
            nap 0.002
        fi
    done
}

# The time the first frame window was mapped after $1, or nothing yet.
first_map_after() {
    awk -v since="$1" '
        $2 == "MapNotify" { at = $1; next }
        at != "" && / override NO/ && at > since { print at; exit }
        { at = "" }' "$LOGS/x-events.log"
}

mapped_since() { [ -n "$(first_map_after "$1")" ]; }

# The process $1 and all its descendants.
tree_pids() {
    ps -e -o pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 }
        END { for (p in parent) for (q = p; q > 1; q = parent[q]) if (q == root) { print p; break } }'
}

# Memory of the process $1 and all its descendants, in KiB: PSS, the sum of
# their proportional set sizes, and ANON, the part of it that is anonymous or
# shared memory. File pages (the libraries) count in PSS divided by every
# process on the machine that maps them, so PSS drops while other programs use
# the same libraries; ANON does not. KIND_PSS holds the PSS of each kind of
# process (see process_kind). Each process's share goes to memory.log, headed
# by $2.
tree_memory() {
    local pid pss anon kind
    PSS=0 ANON=0 KIND_PSS=()
    echo "== $LABEL run $RUN $2" >>"$LOGS/memory.log"
    for pid in $(tree_pids "$1"); do
        read -r pss anon < <(awk '/^Pss:/ { p = $2 } /^Pss_(Anon|Shmem):/ { a += $2 }
            END { print p + 0, a + 0 }' "/proc/$pid/smaps_rollup" 2>/dev/null) || continue
        kind=$(process_kind "$pid")
        PSS=$((PSS + pss)) ANON=$((ANON + anon)) KIND_PSS[$kind]=$((${KIND_PSS[$kind]:-0} + pss))
        echo "$pid pss=$((pss / 1024)) anon=$((anon / 1024)) MiB:" \
            "$(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -c 1-100)" >>"$LOGS/memory.log"
    done
}

declare -A KIND_PSS

# What the engine's process $1 does: "renderer", "gpu-process", "utility",
# "zygote", or "browser" for the program's own. Its command line is one string
# with blanks, as the engine rewrites it.
process_kind() {
    local kind
    kind=$(tr '\0 ' '\n\n' <"/proc/$1/cmdline" 2>/dev/null | sed -n 's/^--type=//p' | head -n 1)
    echo "${kind:-browser}"
}

# CPU time used so far by the process $1 and all its descendants, in clock ticks.
tree_cpu() {
    local pid total=0 ticks
    for pid in $(tree_pids "$1"); do
        # The fields after the command name, which may hold blanks: utime and stime.
        ticks=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | awk '{ print $12 + $13 }') ||
            continue
        total=$((total + ${ticks:-0}))
    done
    echo "$total"
}
CLOCK_TICKS=$(getconf CLK_TCK)

alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# Ends the process $1 and waits until it and all its descendants are gone.
stop_tree() {
    local root=$1 pids pid tries=100
    pids=$(tree_pids "$root")
    kill -TERM "$root" 2>/dev/null || true
    for pid in $pids; do
        while alive "$pid" && [ $tries -gt 0 ]; do
            tries=$((tries - 1))
            nap 0.05
        done
        alive "$pid" && kill -KILL "$pid" 2>/dev/null
    done
    wait "$root" 2>/dev/null || true
}

ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

record() { printf '%s\t%s\t%s\t%s\n' "$LABEL" "$RUN" "$1" "$2" >>"$SAMPLES"; }

# The channel list in tree order, "level number" a row.
mapfile -t ROWS < <(QT_QPA_PLATFORM=offscreen "$TREE_FILL" --rows 2>/dev/null)
[ ${#ROWS[@]} -gt 0 ] || fail "tree_fill_bench printed no rows"

# Selects the next $SELECTIONS channel rows of Zantivo's tree by keyboard, from
# the top: Down moves to the next row, and Right first opens a closed group, so
# the rows are visited in list order. Only the first group starts open.
select_in_zantivo() {
    local window row=0 selected=0 number
    window=$(xdotool search --pid "$PID" --onlyvisible --name '^Zantivo$' | head -n 1) ||
        fail "$LABEL: no Zantivo window"
    # A click on the tree's first row, right of its text, gives the tree the focus.
    xdotool mousemove --window "$window" 650 33 click 1 key Home
    nap 1
    skip_portal_lines
    while [ $selected -lt "$SELECTIONS" ]; do
        number=${ROWS[row]#* }
        if [ "$number" -eq 0 ] && [ $row -gt 0 ]; then xdotool key --delay 0 Right; fi
        row=$((row + 1))
        [ $row -lt ${#ROWS[@]} ] || fail "the tree has fewer than $SELECTIONS channels"
        xdotool key --delay 0 Down
        number=${ROWS[row]#* }
        [ "$number" -gt 0 ] || continue
        selection_loaded "$EPOCHREALTIME" "$number" $selected
        selected=$((selected + 1))
    done
}

# Loads the same live pages in the bare viewer, one address a line on its input.
select_in_bare_viewer() {
    local row selected=0 number
    skip_portal_lines
    for ((row = 1; selected < SELECTIONS; row++)); do
        number=${ROWS[row]#* }
        [ "$number" -gt 0 ] || continue
        echo "$LIVE_ROOT/$number.html" >&"$BARE_INPUT"
        selection_loaded "$EPOCHREALTIME" "$number" $selected
        selected=$((selected + 1))
    done
}

# Waits for the live page of channel $2 selected at $1, and records the times
# of the first selections ($3 counts those made before).
selection_loaded() {
    local at=$1 number=$2 selected=$3
    await_portal "/live/$number.html" 15 || fail "$LABEL: channel $number was not requested"
    local requested=$FOUND
    await_portal "/beacon/loaded/live/$number.html" 15 ||
        fail "$LABEL: the live page of channel $number did not load"
    if [ "$selected" -lt "$TIMED_SELECTIONS" ]; then
        record selection_request "$(ms_between "$at" "$requested")"
        record selection "$(ms_between "$at" "$FOUND")"
    fi
}

# One run of $KIND (A, B or C) under the environment $VARIANT_ENV: start, home
# page, window, memory; for A and B then the selections and the memory after.
run_once() {
    local data_dir=$LOGS/chromium-$LABEL started requested loaded mapped pss anon
    skip_portal_lines
    started=$EPOCHREALTIME
    case $KIND in
    A) env "${VARIANT_ENV[@]}" "$ZANTIVO" </dev/null >>"$LOGS/$LABEL.log" 2>&1 & ;;
    B) env "${VARIANT_ENV[@]}" "$BARE_VIEWER" "$HOME_URL" - "${BARE_ARGS[@]}" \
        <"$LOGS/bare-viewer-input" >>"$LOGS/$LABEL.log" 2>&1 & ;;
    C)
        rm -rf "$data_dir"
        chromium --app="$HOME_URL" --user-data-dir="$data_dir" "${CHROMIUM_FLAGS[@]}" \
            </dev/null >>"$LOGS/$LABEL.log" 2>&1 &
        ;;
    esac
    PID=$!
    await_portal /zantivo/home.htm 60 || fail "$LABEL: the home page was not requested"
    requested=$FOUND
    await_portal /beacon/loaded/zantivo/home.htm 60 || fail "$LABEL: the home page did not load"
    loaded=$FOUND
    eventually mapped_since "$started" || fail "$LABEL: no window was mapped"
    mapped=$(first_map_after "$started")
    nap "$SETTLE"
    tree_memory "$PID" "home page loaded"
    pss=$PSS anon=$ANON
    if [ "$RUN" -gt 0 ]; then
        record request "$(ms_between "$started" "$requested")"
        record loaded "$(ms_between "$started" "$loaded")"
        record mapped "$(ms_between "$started" "$mapped")"
        record pss_home "$(mib "$pss")"
        record anon_home "$(mib "$anon")"
    fi
    printf '%-22s run %d: home requested %6.1f ms, loaded %6.1f ms, mapped %6.1f ms, PSS %s MiB' \
        "$LABEL" "$RUN" "$(ms_between "$started" "$requested")" \
        "$(ms_between "$started" "$loaded")" "$(ms_between "$started" "$mapped")" "$(mib "$pss")"
    if [ "$KIND" != C ] && [ "$RUN" -gt 0 ]; then
        if [ "$KIND" = A ]; then select_in_zantivo; else select_in_bare_viewer; fi
        nap "$SETTLE"
        tree_memory "$PID" "after $SELECTIONS selections"
        record pss_selected "$(mib "$PSS")"
        record growth "$(mib $((PSS - pss)))"
        record anon_growth "$(mib $((ANON - anon)))"
        printf ', after %d selections %s MiB' "$SELECTIONS" "$(mib "$PSS")"
    fi
    echo
    stop_tree "$PID"
    rm -rf "$data_dir"
}

# Starts $KIND on the live page of channel $1 (by default 1), whose page may
# then walk on.
start_on_channel() {
    local channel=${1:-1} data_dir=$LOGS/chromium-$LABEL
    case $KIND in
    A)
        skip_portal_lines
        env "${VARIANT_ENV[@]}" "$ZANTIVO" </dev/null >>"$LOGS/$LABEL.log" 2>&1 &
        PID=$!
        await_portal /beacon/loaded/zantivo/home.htm 60 || fail "$LABEL: the home page did not load"
        # The number box has the focus, its prompt selected.
        xdotool type --delay 0 "$channel"
        xdotool key Return
        ;;
    B)
        env "${VARIANT_ENV[@]}" "$BARE_VIEWER" "$LIVE_ROOT/$channel.html" - \
            <"$LOGS/bare-viewer-input" >>"$LOGS/$LABEL.log" 2>&1 &
        PID=$!
        ;;
    C)
        rm -rf "$data_dir"
        chromium --app="$LIVE_ROOT/$channel.html" --user-data-dir="$data_dir" "${CHROMIUM_FLAGS[@]}" \
            --autoplay-policy=no-user-gesture-required </dev/null >>"$LOGS/$LABEL.log" 2>&1 &
        PID=$!
        ;;
    esac
}

# Frames decoded and dropped, from the path of a page's report.
record_frames() {
    record decoded "$(sed 's/.*decoded=\([0-9]*\).*/\1/' <<<"$1")"
    record dropped "$(sed 's/.*dropped=\([0-9]*\).*/\1/' <<<"$1")"
}

# Watching: each channel's page plays for a while and goes on to the next.
# From each page's leaving to the next one's first frame is a zap; the cores
# used while a channel plays are read over ten seconds from /proc, the memory
# after them.
watch_channels() {
    local channel leaving first cpu_from cpu_to from to
    start_portal stream-watched
    start_on_channel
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
        record_frames "$FOUND_PATH"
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
    start_on_channel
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

# "label kind channel": who soaks, and on which channel's page it starts: one
# below WATCHED_BELOW plays on, one above goes on every CHANGE_SECONDS through
# the 200 channels up to the next soaker's.
SOAKERS=("A A 1" "B B 2" "C C 3" "A+changes A 100" "B+changes B 300" "C+changes C 500")

# All soakers at once on one display, each in a window of its own side by side
# with the others (the engine stops drawing a page that it finds covered); every
# minute the memory of each, and of each kind of process it has.
soak() {
    local entry channel minute started kind window slot=0
    declare -A soak_pids
    start_portal stream-soaked
    for entry in "${SOAKERS[@]}"; do
        read -r LABEL KIND channel <<<"$entry"
        VARIANT_ENV=()
        if [ "$KIND" = A ]; then
            # On one session bus, a second Zantivo would hand its start to the first.
            start_bus
            VARIANT_ENV=("DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS")
        fi
        start_on_channel "$channel"
        soak_pids[$LABEL]=$PID
        await_portal "/beacon/first-frame/live/$channel.html" 60 ||
            fail "$LABEL: channel $channel showed no frame"
        for window in $(xdotool search --onlyvisible --pid "$PID"); do
            xdotool windowmove "$window" $((slot % 3 * 850)) $((slot / 3 * 720))
        done
        slot=$((slot + 1))
    done
    started=$EPOCHSECONDS
    for ((minute = 1; minute <= SOAK_MINUTES; minute++)); do
        nap $((started + 60 * minute - EPOCHSECONDS))
        printf 'minute %2d:' "$minute"
        for entry in "${SOAKERS[@]}"; do
            read -r LABEL KIND channel <<<"$entry"
            RUN=$minute
            tree_memory "${soak_pids[$LABEL]}" "minute $minute"
            record pss "$(mib "$PSS")"
            record anon "$(mib "$ANON")"
            for kind in "${!KIND_PSS[@]}"; do record "pss:$kind" "$(mib "${KIND_PSS[$kind]}")"; done
            printf ' %s %s' "$LABEL" "$(mib "$PSS")"
        done
        echo
    done
    import -window root "$LOGS/soak-screen.png"
    for entry in "${SOAKERS[@]}"; do
        read -r LABEL KIND channel <<<"$entry"
        stop_tree "${soak_pids[$LABEL]}"
        rm -rf "$LOGS/chromium-$LABEL"
    done
}

# Runs each "label kind [VAR=value...] [-- bare viewer arguments]" given in turn,
# round after round; round 0 is the warm-up.
run_rounds() {
    local entry words
    for ((RUN = 0; RUN <= RUNS; RUN++)); do
        for entry in "$@"; do
            read -r -a words <<<"$entry"
            LABEL=${words[0]} KIND=${words[1]} VARIANT_ENV=() BARE_ARGS=()
            local word target=env
            for word in "${words[@]:2}"; do
                if [ "$word" = -- ]; then target=args; continue; fi
                if [ $target = env ]; then VARIANT_ENV+=("$word"); else BARE_ARGS+=("$word"); fi
            done
            [ "$KIND" != B ] || [ ${#BARE_ARGS[@]} -eq 0 ] ||
                BARE_ARGS=("${BARE_ARGS[@]//@LOGS@/$LOGS}")
            run_once
        done
    done
}

# "median min max" of the values of measure $2 for label $1.
stats() {
    awk -F'\t' -v label="$1" -v measure="$2" '$1 == label && $3 == measure { print $4 }' \
        "$SAMPLES" | sort -g | awk '{ v[NR] = $1 } END {
            if (NR == 0) exit
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s %s %s\n", m, v[1], v[NR] }'
}

# "median min max" of the run by run ratios of label $1 to label $2, for
# measure $3; the selections compare each run's median.
ratio_stats() {
    awk -F'\t' -v a="$1" -v b="$2" -v measure="$3" '
        $3 == measure && ($1 == a || $1 == b) { values[$1, $2] = values[$1, $2] " " $4; runs[$2] }
        function median(list,   n, v, i, j, t) {
            n = split(list, v, " ")
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END {
            for (r in runs) if ((a, r) in values && (b, r) in values && median(values[b, r]) != 0)
                print median(values[a, r]) / median(values[b, r])
        }' "$SAMPLES" | sort -g | awk '{ v[NR] = $1 } END {
            if (NR == 0) exit
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}

# "median (min–max)" of measure $2 for label $1, with $3 decimals, or "–".
cell() {
    local median min max
    read -r median min max < <(stats "$1" "$2") || true
    [ -n "${median:-}" ] || { echo "–"; return; }
    printf "%.${3}f (%.${3}f–%.${3}f)" "$median" "$min" "$max"
}

ratio_cell() {
    local median min max
    read -r median min max < <(ratio_stats "$1" "$2" "$3") || true
    [ -n "${median:-}" ] || { echo "–"; return; }
    echo "$median ($min–$max)"
}

machine() {
    local cpu memory qt chromium_version
    cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
    memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
    qt=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
    local webengine
    webengine=$(dpkg-query -W -f='${Version}' libqt6webenginecore6 2>/dev/null || echo unknown)
    chromium_version=$(chromium --version 2>/dev/null | awk '{ print $2 }')
    echo "$(nproc) × $cpu, $memory memory; Qt $qt, Qt WebEngine $webengine;" \
        "Chromium $chromium_version; Xvfb with openbox, OpenGL renderer $(gl_renderer)"
}

# The OpenGL renderer the X display offers (on Xvfb: Mesa's software rasterizer).
gl_renderer() {
    "$GL_PROBE" 2>/dev/null | sed -n 's/^renderer="\([^"]*\)".*/\1/p'
}

tree_fill() {
    QT_QPA_PLATFORM=offscreen "$TREE_FILL" 500 2>/dev/null | tr ' ' '\n' |
        awk -F= '{ v[$1] = $2 } END { printf "%.3f (%.3f–%.3f)", v["median_ms"], v["min_ms"], v["max_ms"] }'
}

# The rows of a table of A, B and C and their ratios, one a "measure|text|digits"
# argument.
table_rows() {
    local row measure text digits
    for row in "$@"; do
        IFS='|' read -r measure text digits <<<"$row"
        echo "| $text | $(cell A "$measure" "$digits") | $(cell B "$measure" "$digits")" \
            "| $(cell C "$measure" "$digits") | $(ratio_cell A B "$measure")" \
            "| $(ratio_cell A C "$measure") |"
    done
}

write_results() {
    local out=$ZANTIVO_ROOT/bench/results.md
    {
        echo "# Benchmark results"
        echo
        echo "Machine: $(machine)."
        echo
        echo "$RUNS counted runs of each after a warm-up, in turn A B C; median (range)."
        echo "A: Zantivo; B: bare one-view Qt WebEngine window; C: Chromium --app."
        echo "Selections: the first $TIMED_SELECTIONS of $SELECTIONS in each run, all runs pooled;"
        echo "their ratios compare each run's median. Times from process start in ms, PSS in MiB."
        echo
        echo "| measure | A Zantivo | B bare viewer | C Chromium | A/B | A/C |"
        echo "|---|---|---|---|---|---|"
        table_rows "request|start → home page requested (ms)|1" \
            "loaded|start → home page loaded (ms)|1" \
            "mapped|start → window mapped (ms)|1" \
            "pss_home|PSS once the home page loaded (MiB)|1" \
            "anon_home|its anonymous part (MiB)|1" \
            "selection|selection → live page loaded (ms)|1" \
            "selection_request|selection → live page requested (ms)|1" \
            "pss_selected|PSS after $SELECTIONS selections (MiB)|1" \
            "growth|PSS growth over $SELECTIONS selections (MiB)|1" \
            "anon_growth|its anonymous part (MiB)|1"
        echo "| filling the tree with its ${#ROWS[@]} rows (ms) | $(tree_fill) | – | – | – | – |"
    } >"$out"
    cat "$out"
}

write_variants() {
    local out=$ZANTIVO_ROOT/bench/variants.md label
    {
        echo "# Engine settings compared"
        echo
        echo "Machine: $(machine)."
        echo
        echo "$RUNS counted runs of each after a warm-up; median (range). Selections: the first"
        echo "$TIMED_SELECTIONS, pooled; growth: PSS after $SELECTIONS selections less PSS at home."
        echo
        echo "| variant | start → home loaded (ms) | start → mapped (ms) | PSS at home (MiB)" \
            "| anonymous at home (MiB) | selection → requested (ms) | selection → loaded (ms)" \
            "| growth (MiB) | anonymous growth (MiB) |"
        echo "|---|---|---|---|---|---|---|---|---|"
        for label in "${VARIANT_LABELS[@]}"; do
            echo "| $label | $(cell "$label" loaded 1) | $(cell "$label" mapped 1)" \
                "| $(cell "$label" pss_home 1) | $(cell "$label" anon_home 1)" \
                "| $(cell "$label" selection_request 1) | $(cell "$label" selection 1)" \
                "| $(cell "$label" growth 1)" \
                "| $(cell "$label" anon_growth 1) |"
        done
    } >"$out"
    cat "$out"
}

# "dropped of decoded" frames, summed over every channel watched.
frames_cell() {
    awk -F'\t' -v label="$1" '$1 == label && $3 == "decoded" { d += $4 }
        $1 == label && $3 == "dropped" { x += $4 } END { printf "%d of %d", x, d }' "$SAMPLES"
}

write_live() {
    local out=$ZANTIVO_ROOT/bench/live.md
    {
        echo "# Watching live TV"
        echo
        echo "Machine: $(machine)."
        echo
        echo "The demo portal's live HLS stream (H.264 1280 × 720 at 25 frames a second, AAC)"
        echo "played by hls.js, over loopback. A: Zantivo; B: bare one-view Qt WebEngine window;"
        echo "C: Chromium --app. Each program starts on channel 1's live page, which goes on"
        echo "to the next channel $WATCHED_SECONDS s after its first frame, $WATCHED_CHANGES times;"
        echo "Then, for the memory, the same half a second after the first frame: growth is"
        echo "from the 10th change to the $((ZAPS + 10))th."
        echo "Median (range) over the channels."
        echo
        echo "| measure | A Zantivo | B bare viewer | C Chromium | A/B | A/C |"
        echo "|---|---|---|---|---|---|"
        table_rows "zap|zap: leaving a channel → next channel's first frame (ms)|0" \
            "cpu|cores used while watching, whole process tree|2" \
            "pss_watching|PSS while watching (MiB)|0" \
            "pss_zapped|PSS after $ZAPS channel changes (MiB)|0" \
            "zap_growth|PSS growth over $ZAPS channel changes (MiB)|1"
        echo "| frames dropped of frames decoded |" \
            "$(for label in A B C; do printf '%s | ' "$(frames_cell "$label")"; done)– | – |"
        echo "| A drawing through OpenGL: zap (ms), cores, frames dropped |" \
            "$(cell A:opengl zap 0), $(cell A:opengl cpu 2), $(frames_cell A:opengl) | – | – | – | – |"
    } >"$out"
    cat "$out"
}

# The value of measure $2 for label $1 at minute $3, or "–".
at_minute() {
    awk -F'\t' -v label="$1" -v measure="$2" -v minute="$3" '
        $1 == label && $2 == minute && $3 == measure { value = $4 }
        END { print value == "" ? "–" : sprintf("%.0f", value) }' "$SAMPLES"
}

# "slope rise" of the least-squares line through measure $2 of label $1 over
# its last $3 samples: MiB a minute, and MiB over those minutes.
trend() {
    awk -F'\t' -v label="$1" -v measure="$2" -v last="$3" '
        $1 == label && $3 == measure { x[++n] = $2; y[n] = $4 }
        END {
            from = n - last + 1; if (from < 1) from = 1
            for (i = from; i <= n; i++) { k++; sx += x[i]; sy += y[i]; sxx += x[i] * x[i]; sxy += x[i] * y[i] }
            d = k * sxx - sx * sx
            slope = d ? (k * sxy - sx * sy) / d : 0
            printf "%.2f %.1f\n", slope, slope * (x[n] - x[from])
        }' "$SAMPLES"
}

# "samples most" of label $1 against label $2: the samples at which $1's PSS
# is not below $2's, and the most by which it is above.
not_below() {
    awk -F'\t' -v a="$1" -v b="$2" '
        $3 == "pss" && $1 == a { pa[$2] = $4 } $3 == "pss" && $1 == b { pb[$2] = $4 }
        END {
            for (m in pa) if (m in pb && pa[m] >= pb[m]) { n++; if (pa[m] - pb[m] > most) most = pa[m] - pb[m] }
            printf "%d %.0f\n", n, most
        }' "$SAMPLES"
}

# "decoded dropped stalls changes held errors" over the pages of channels $1
# to $2, from the portal's log: the frames decoded and dropped by each page's
# last report, the stalls after a first frame, the channel changes, the seconds
# of media the last page held in its buffers at its last report, and the
# player's errors.
playback() {
    awk -v from="$1" -v to="$2" '
        match($2, /live\/[0-9]+\.html/) {
            n = substr($2, RSTART + 5, RLENGTH - 10) + 0
            if (n < from || n > to) next
            if ($2 ~ /^\/live\//) pages[n]
            else if ($2 ~ /^\/beacon\/(quality|leaving)\//) {
                split($2, field, /[?&=]/)
                decoded[n] = field[3]; dropped[n] = field[5]
                if (field[6] == "buffered") held = field[7]
            } else if ($2 ~ /^\/beacon\/stalled\//) stalls++
            else if ($2 ~ /^\/beacon\/error\//) { split($2, part, "/"); errors[part[4]]++ }
        }
        END {
            for (n in decoded) { d += decoded[n]; x += dropped[n] }
            for (n in pages) changes++
            for (e in errors) list = list (list == "" ? "" : ", ") e " × " errors[e]
            printf "%d %d %d %d %s %s\n", d, x, stalls, changes - 1, held == "" ? "–" : held,
                list == "" ? "none" : list
        }' "$PORTAL_LOG"
}

# The PSS curves of every soaker, as a PNG.
plot_soak() {
    local data=$LOGS/soak-pss.tsv entry labels=() plots=() column=2
    for entry in "${SOAKERS[@]}"; do labels+=("${entry%% *}"); done
    awk -F'\t' -v labels="${labels[*]}" '
        BEGIN { n = split(labels, label, " ") }
        $3 == "pss" { pss[$1, $2] = $4; if ($2 > last) last = $2 }
        END {
            for (m = 1; m <= last; m++) {
                line = m; for (i = 1; i <= n; i++) line = line "\t" pss[label[i], m]; print line
            }
        }' "$SAMPLES" >"$data"
    for entry in "${labels[@]}"; do
        plots+=("'$data' using 1:$column with linespoints pointsize 0.6 title '$entry'")
        column=$((column + 1))
    done
    gnuplot <<PLOT
set terminal pngcairo size 960,540 font 'sans,11'
set output '$ZANTIVO_ROOT/bench/soak.png'
set title 'PSS of each program with all its processes'
set xlabel 'minutes of live TV'
set ylabel 'PSS (MiB)'
set yrange [0:*]
set key outside right
set grid
plot $(IFS=,; echo "${plots[*]}")
PLOT
}

write_soak() {
    local out=$ZANTIVO_ROOT/bench/soak.md entry label kind channel minute row slope rise
    local worse most first last decoded dropped stalls changes held errors
    {
        echo "# An hour of live TV"
        echo
        echo "Machine: $(machine)."
        echo
        echo "The demo portal's live HLS stream (H.264 1280 × 720 at 25 frames a second, 2.5 Mbit/s,"
        echo "AAC) played by hls.js, over loopback, for $SOAK_MINUTES minutes. All six ran at once on"
        echo "one display: A (Zantivo), B (bare one-view Qt WebEngine window) and C (Chromium --app)"
        echo "each on one channel, and each again with a channel change every $CHANGE_SECONDS s"
        echo "(\"+changes\"). PSS of the whole process tree in MiB, once a minute from the first"
        echo "frame. The Qt WebEngine programs share their libraries' pages, which PSS divides among"
        echo "them."
        echo
        echo "![PSS over the soak](soak.png)"
        echo
        row="| minute |" rule="|---|"
        for entry in "${SOAKERS[@]}"; do row+=" ${entry%% *} |" rule+="---|"; done
        echo "$row"
        echo "$rule"
        for minute in 1 2 5 10 15 20 25 30 35 40 45 50 55 60; do
            [ "$minute" -le "$SOAK_MINUTES" ] || continue
            row="| $minute |"
            for entry in "${SOAKERS[@]}"; do row+=" $(at_minute "${entry%% *}" pss "$minute") |"; done
            echo "$row"
        done
        echo
        echo "| | minute 1 | minute $SOAK_MINUTES | growth | trend, last 20 minutes" \
            "| samples not below C's | frames dropped of decoded | stalls | channel changes" \
            "| seconds held at the end | player errors |"
        echo "|---|---|---|---|---|---|---|---|---|---|---|"
        for entry in "${SOAKERS[@]}"; do
            read -r label kind channel <<<"$entry"
            first=$(at_minute "$label" pss 1) last=$(at_minute "$label" pss "$SOAK_MINUTES")
            read -r slope rise < <(trend "$label" pss 20)
            worse="–"
            if [ "$kind" = A ]; then
                read -r worse most < <(not_below "$label" "C${label#A}")
                if [ "$worse" -eq 0 ]; then worse=none; else worse+=", by up to $most MiB"; fi
            fi
            if [ "$channel" -lt "$WATCHED_BELOW" ]; then
                read -r decoded dropped stalls changes held errors < <(playback "$channel" "$channel")
            else
                read -r decoded dropped stalls changes held errors < <(playback "$channel" $((channel + 199)))
            fi
            echo "| $label | $first | $last | $((last - first)) | $slope MiB/min ($rise MiB)" \
                "| $worse | $dropped of $decoded | $stalls | $changes | $held | $errors |"
        done
        echo
        echo "A's PSS by kind of process, in MiB:"
        echo
        echo "| | browser | renderer | utility | zygote |"
        echo "|---|---|---|---|---|"
        for label in A A+changes; do
            for minute in 1 "$SOAK_MINUTES"; do
                row="| $label, minute $minute |"
                for kind in browser renderer utility zygote; do
                    row+=" $(at_minute "$label" "pss:$kind" "$minute") |"
                done
                echo "$row"
            done
        done
    } >"$out"
    plot_soak
    cat "$out"
}

[ $MODE != soak ] || SCREEN_SIZE=2560x1440 # room for six windows side by side
start_session
if [ $MODE = main ]; then
    run_rounds "A A" "B B" "C C"
    write_results
elif [ $MODE = live ]; then
    run_live "A A" "B B" "C C"
    # Drawing through OpenGL (Mesa's software rasterizer here) instead.
    ZAPS=0 run_live "A:opengl A QT_XCB_GL_INTEGRATION=xcb_glx QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl"
    write_live
elif [ $MODE = soak ]; then
    soak
    write_soak
else
    gpu_off=QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
    js_size=QTWEBENGINE_CHROMIUM_FLAGS=--js-flags=--optimize-for-size
    variants=(
        "A A"
        "A:quick-software A QT_QUICK_BACKEND=software"
        "A:quick-software-no-glx A QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none"
        "A:disable-gpu A $gpu_off"
        "A:raster-threads-1 A QTWEBENGINE_CHROMIUM_FLAGS=--num-raster-threads=1"
        "A:renderer-limit-1 A QTWEBENGINE_CHROMIUM_FLAGS=--renderer-process-limit=1"
        "A:no-spare-renderer A QTWEBENGINE_CHROMIUM_FLAGS=--disable-features=SpareRendererForSitePerProcess"
        "A:no-back-forward-cache A QTWEBENGINE_CHROMIUM_FLAGS=--disable-features=BackForwardCache"
        "A:js-optimize-for-size A QTWEBENGINE_CHROMIUM_FLAGS=--js-flags=--optimize-for-size"
        "A:low-end-device-mode A QTWEBENGINE_CHROMIUM_FLAGS=--enable-low-end-device-mode"
        "A:software-no-glx+js-size A QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none $js_size"
        "B B"
        "B:quick-software-no-glx B QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none"
        "B:disk-profile B -- --disk-profile=@LOGS@/bare-viewer-profile"
    )
    VARIANT_LABELS=()
    for entry in "${variants[@]}"; do VARIANT_LABELS+=("${entry%% *}"); done
    run_rounds "${variants[@]}"
    write_variants
fi

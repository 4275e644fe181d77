# shellcheck shell=bash
# What the benchmark's modes share, sourced by each of them once bench/run.sh
# has made LOGS: the X session and the demo portal, the times the portal's
# lines arrive, the process tree of a program, its memory and CPU time, the
# sample recorder, and starting A, B and C on the home page (in rounds, with
# the channel selections after) or on a live channel.
# shellcheck source-path=SCRIPTDIR/../..

WORK=$LOGS # the display's files
source "$ZANTIVO_ROOT/scripts/desktop_session.sh"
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

# Starts the portal with live pages of the kind $1 (see demo_portal), whose
# stream plays the picture $2 (720p, the default, or 1080p), in place of the one
# running, and reads its log from the start. The log is named after LABEL, the
# kind and the way of watching (SETTING, in --live).
start_portal() {
    local picture=${2:-720p}
    local log=$LOGS/portal-${LABEL:-session}-$1${SETTING:+-$SETTING}.log
    if [ -n "${PORTAL_PID:-}" ]; then
        kill "$PORTAL_PID" 2>/dev/null || true
        wait "$PORTAL_PID" 2>/dev/null || true
    fi
    "$BUILD_DIR/demo/demo_portal" "$BENCH_PORT" "$1" "$picture" > >(stamp_lines >"$log") &
    PORTAL_PID=$!
    fact portal_log "${log##*/}" # the report reads the last one's page reports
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
    kind=$(tr '\0 ' '\n' <"/proc/$1/cmdline" 2>/dev/null | sed -n 's/^--type=//p' | head -n 1)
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

# One sample of the measure $1 for the program LABEL in run RUN.
record() { printf '%s\t%s\t%s\t%s\n' "$LABEL" "$RUN" "$1" "$2" >>"$SAMPLES"; }

# Frames decoded and dropped, from the path of the page's report last awaited;
# the measures' names end in $1, if given.
record_frames() {
    local decoded=${FOUND_PATH#*decoded=} dropped=${FOUND_PATH#*dropped=}
    record "decoded${1:-}" "${decoded%%[!0-9]*}"
    record "dropped${1:-}" "${dropped%%[!0-9]*}"
}

# What the report says of the run besides its samples: the fact $1 is $2.
fact() { printf '%s\t%s\n' "$1" "$2" >>"$FACTS"; }

# "median (min–max)" of the samples of measure $2 for label $1 so far, with $3
# decimals, or "–".
cell() { "$BENCH/report.py" "$LOGS" --cell "$@"; }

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

# Starts $KIND on the live page of channel $1, whose page may then walk on.
start_on_channel() {
    local channel=$1 data_dir=$LOGS/chromium-$LABEL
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

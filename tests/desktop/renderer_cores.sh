#!/usr/bin/env bash
# A page whose Web Workers spin for ever keeps its renderer busy on half of the
# processors that Zantivo may run on, never fewer than four, and no more: every
# thread of the renderer, the workers among them, is bound to them, the
# renderer uses no more of them, and 返回 (F6) still brings the home page.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
require taskset util-linux

# The processes of Zantivo's tree whose command line makes them a renderer.
renderers() {
    local queue=("$ZANTIVO_PID") pid children
    while [ ${#queue[@]} -gt 0 ]; do
        pid=${queue[0]}
        queue=("${queue[@]:1}")
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--type=renderer' && echo "$pid"
        read -r -a children < <(cat /proc/"$pid"/task/*/children 2>/dev/null) || true
        queue+=("${children[@]}")
    done
}

# The processors each thread of the renderers may run on, one "name list" a line.
renderer_threads_cpus() {
    local renderer thread
    for renderer in $(renderers); do
        for thread in /proc/"$renderer"/task/*; do
            echo "$(cat "$thread/comm" 2>/dev/null) $(awk '/^Cpus_allowed_list/ {print $2}' \
                "$thread/status" 2>/dev/null)"
        done
    done
}

workers_are_running() {
    [ "$(renderer_threads_cpus | grep -c '^DedicatedWorker')" -eq 16 ]
}

# Clock ticks that the renderers have used.
renderer_ticks() {
    local renderer line sum=0
    for renderer in $(renderers); do
        line=$(cat "/proc/$renderer/stat" 2>/dev/null) || continue
        read -r -a fields <<<"${line##*) }"
        sum=$((sum + fields[11] + fields[12]))
    done
    echo "$sum"
}

# How many processors a list such as "0-3,8" names.
cpu_count() {
    awk -v RS=, -F- '{count += NF == 2 ? $2 - $1 + 1 : 1} END {print count}' <<<"$1"
}

start_desktop
start_portal busy-workers
own_cpus=$(taskset -c -p $$ | sed 's/.*: //')

# Rows: the processors Zantivo is started on, and those its renderer gets:
# half, rounded up, but never fewer than four, and all of them below that.
while read -r given expected highest; do
    if [ "$highest" -ge "$(nproc --all)" ]; then
        echo "SKIP: $given: this machine has no processor $highest"
        continue
    fi
    loads_before=$(loaded_count /zantivo/home.htm)
    taskset -c -p "$given" $$ >/dev/null
    start_zantivo
    taskset -c -p "$own_cpus" $$ >/dev/null
    eventually loaded_more_than /zantivo/home.htm "$loads_before" || fail "on $given: the home page did not load"
    click_in_window 600 50 # 33.CCTV-1综合
    eventually workers_are_running || fail "on $given: the page's workers did not start"
    unbound=$(renderer_threads_cpus | awk -v cpus="$expected" '$NF != cpus')
    [ -z "$unbound" ] || fail "on $given, renderer threads not on $expected: $unbound"

    # Spinning, the renderer uses at most the processors it has, and a little
    # for rounding.
    before=$(renderer_ticks)
    started=$(date +%s%N)
    sleep 2
    used=$(($(renderer_ticks) - before))
    elapsed_ms=$((($(date +%s%N) - started) / 1000000))
    allowed=$(($(cpu_count "$expected") * elapsed_ms * $(getconf CLK_TCK) / 1000 + 50))
    [ "$used" -le "$allowed" ] ||
        fail "on $given: the renderer used $used ticks in $elapsed_ms ms, past $expected"

    loads_before=$(loaded_count /zantivo/home.htm)
    xdotool key F6
    eventually loaded_more_than /zantivo/home.htm "$loads_before" ||
        fail "on $given: F6 did not bring the home page past the busy page"
    close_zantivo "on $given"
done <<'ROWS'
0-3 0-3 3
0-5 0-3 5
1-9 1-5 9
0,2,4,6,8,10 0,2,4,6 10
ROWS
echo "PASS: the renderer kept to its processors"

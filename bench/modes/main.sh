# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh's main mode: A, B and C in turn, round after round, and then
# the filling of the channel tree timed on its own.

source "$BENCH/lib/measure.sh"
start_session
fact runs "$RUNS"
fact selections "$SELECTIONS"
fact timed_selections "$TIMED_SELECTIONS"
run_rounds "A A" "B B" "C C"
fact tree_rows ${#ROWS[@]}
fact tree_fill "$(QT_QPA_PLATFORM=offscreen "$TREE_FILL" 500 2>/dev/null)"

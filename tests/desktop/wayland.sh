#!/usr/bin/env bash
# Zantivo in a Wayland session (a headless weston): the binary starts and shows
# the home page, and in-process tests (from the folder given after the usual
# arguments) play channels and carry out the window's commands on the compositor.
TEST_DIR=$4
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

require weston weston
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    fail "Qt has no Wayland platform: install the Debian package qt6-wayland"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket="zantivo-test-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
eventually test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start"
unset DISPLAY
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

start_portal
"$ZANTIVO_BINARY" >"$WORK/zantivo.log" 2>&1 &
ZANTIVO_PID=$!
PIDS+=("$ZANTIVO_PID")
home_loaded() { portal_was_asked_for /beacon/loaded/zantivo/home.htm; }
eventually home_loaded || fail "the home page did not load: $(tail -n 5 "$WORK/zantivo.log")"

kill -0 "$ZANTIVO_PID" || fail "Zantivo ended by itself"
kill -TERM "$ZANTIVO_PID"
wait "$ZANTIVO_PID" || true

# A headless compositor takes no typing: the tests send their own events. It
# also has no seat, so no input method (Qt's Wayland text input would reach for
# the missing seat) and no clipboard, which the paste cases need.
export QT_IM_MODULE=none
"$TEST_DIR/tst_playback" enter_and_the_button_play_the_typed_number other_keys_never_play \
    a_click_empties_the_box_and_the_page_plays_on playing_without_a_number_keeps_the_page \
    playing_the_same_number_again_reloads_it || fail "playback failed on Wayland"
"$TEST_DIR/tst_channel_tree" || fail "the channel tree failed on Wayland"
"$TEST_DIR/tst_window_commands" || fail "the window commands failed on Wayland"
echo "PASS: wayland"

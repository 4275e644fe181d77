#!/usr/bin/env bash
# Live TV as a broadcaster's site sends it: a live HLS stream (H.264 and AAC)
# played by hls.js over Media Source Extensions. A channel's video plays: its
# frames are decoded and shown, and its player reports no stall and no error;
# changing the channel stops the old player, so that only the new channel's
# stream is still loaded.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

start_desktop
start_portal stream
start_zantivo
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"

segments_of() { grep -c "^/live/$1/segment-" "$WORK/portal.log" || true; }
segments_more_than() { [ "$(segments_of "$1")" -gt "$2" ]; }

click_in_window 600 50 # 33.CCTV-1综合
eventually portal_was_asked_for /beacon/first-frame/live/33.html ||
    fail "33 showed no frame of its stream"
# Four seconds of the stream, at 25 frames a second.
eventually shown_more_than 33 100 || fail "33 showed no more than: $(quality 33)"
played_on 33

click_in_window 600 68 # 1.CCTV-5体育
eventually portal_was_asked_for /beacon/first-frame/live/1.html ||
    fail "1 showed no frame of its stream"
old=$(segments_of 33)
new=$(segments_of 1)
eventually segments_more_than 1 $((new + 2)) || fail "1 did not go on loading its stream"
[ "$(segments_of 33)" -eq "$old" ] ||
    fail "33's player went on loading: $(($(segments_of 33) - old)) more segments"
eventually shown_more_than 1 50 || fail "1 showed no more than: $(quality 1)"
played_on 1

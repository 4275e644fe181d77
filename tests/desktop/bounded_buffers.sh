#!/usr/bin/env bash
# A live channel watched past the bound of its player's media buffers plays on:
# the engine lets go of what has been played, and the picture moves on, the
# video never stalls and the player reports no error. The bound here is the user's own
# and much tighter than the program's, so that it is reached within seconds.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# 3 MB of video: 9 s of the stream's 2.5 Mbit/s.
BOUND_SECONDS=9
export QTWEBENGINE_CHROMIUM_FLAGS=--mse-video-buffer-size-limit-mb=3

start_watching_33
# Twice the bound's time, at 25 frames a second.
for ((seconds = 5; seconds <= 2 * BOUND_SECONDS; seconds += 5)); do
    eventually shown_more_than 33 $((25 * seconds)) || fail "33 showed no more than: $(quality 33)"
done
read -r decoded dropped buffered < <(quality 33)
[ "$buffered" -le $((BOUND_SECONDS + 2)) ] ||
    fail "33 held $buffered s of media, past the bound of $BOUND_SECONDS s"
played_on 33
close_zantivo "after watching 33"
echo "PASS: 33 played $decoded frames ($dropped dropped) holding $buffered s of media"

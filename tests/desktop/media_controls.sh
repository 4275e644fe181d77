#!/usr/bin/env bash
# The desktop's media controls on the real binary, through playerctl on the
# test's session bus: they name the channel playing, switch channels, pause and
# play the page, and bring a hidden window back; Zantivo's player is the only
# one on the bus, also while a page plays sound. The media keys switch
# channels. With a stand-in screen saver on the bus, a playing video keeps the
# screen awake in Zantivo's name until it pauses, the window goes home or it
# hides in the tray.
# Every bus method acts alike whether or not its caller waits for the reply.
# The volume set from the bus reaches the page's media and stays for the next
# channel; the rate stays 1. Media that the page hides from the watching
# script (in a frame, a closed shadow root, no document, the Web Audio API, or
# played again on pause) show as playing, and pause and play. A page that flips
# its player between playing and paused has a status told only once it holds.
# Two presses of play/pause end where they began. Pages that bounce between
# two live pages have their channel told only once it holds, and leave the
# channel before as it was.
# Usage: media_controls.sh ZANTIVO DEMO_PORTAL PORT SCREEN_SAVER_STAND_IN
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
SCREEN_SAVER=$4
require playerctl playerctl dbus-send dbus dbus-monitor dbus busctl systemd

start_desktop
"$SCREEN_SAVER" >"$WORK/screen_saver.log" &
PIDS+=($!)
eventually grep -q '^serving' "$WORK/screen_saver.log" || fail "the stand-in screen saver did not start"
# Clients learn of changes from the properties' change signal alone.
dbus-monitor --session "type='signal',path='/org/mpris/MediaPlayer2',member='PropertiesChanged'" \
    >"$WORK/changes.log" 2>&1 &
PIDS+=($!)
eventually grep -q 'member=NameAcquired' "$WORK/changes.log" || fail "dbus-monitor did not start"
start_tray
start_portal sounds
start_zantivo
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "the home page did not load"

player() { playerctl --player=zantivo "$@" 2>/dev/null; }
title_is() { [ "$(player metadata xesam:title)" = "$1" ]; }
status_is() { [ "$(player status)" = "$1" ]; }
status_is_not() { ! status_is "$1"; }
# Screen-saver calls so far; the last of them is what holds now.
inhibitions() { grep -c '^inhibit' "$WORK/screen_saver.log" || true; }
inhibited() { [[ $(tail -n 1 "$WORK/screen_saver.log") == inhibit* ]]; }
released() { [[ $(tail -n 1 "$WORK/screen_saver.log") == uninhibit* ]]; }
media_players() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames | grep -o '"org\.mpris\.MediaPlayer2\.[^"]*"' |
        grep -vxF '"org.mpris.MediaPlayer2.playerctld"' | sort | tr '\n' ' '
}

# Usage: property INTERFACE NAME: the value as dbus-send prints it, "string "Zantivo"".
property() {
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get "string:$1" "string:$2" |
        sed -n 's/^ *variant *//p'
}
# Usage: set_player_property NAME VALUE: a double, as the caller that waits for
# the reply sets it.
set_player_property() {
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player "string:$1" \
        "variant:double:$2" >/dev/null
}
# Usage: call FORM SERVICE PATH INTERFACE METHOD, FORM "reply" (the caller
# waits for the reply) or "no-reply" (the call says that no reply is expected).
# dbus-send sends the second form of no call at all: without --print-reply it
# sends a signal, unless told --type=method_call, and then still asks for a reply.
call() {
    case $1 in
    reply) dbus-send --session --print-reply --dest="$2" "$3" "$4.$5" >/dev/null ;;
    no-reply) busctl --address="$DBUS_SESSION_BUS_ADDRESS" call --expect-reply=no "$2" "$3" "$4" "$5" ;;
    esac
}
while read -r interface name value; do
    [ "$(property "$interface" "$name")" = "$value" ] ||
        fail "$name is '$(property "$interface" "$name")', not '$value'"
done <<'PROPERTIES'
org.mpris.MediaPlayer2 Identity string "Zantivo"
org.mpris.MediaPlayer2 DesktopEntry string "org.zantivo.Zantivo"
org.mpris.MediaPlayer2 CanRaise boolean true
org.mpris.MediaPlayer2 CanQuit boolean false
org.mpris.MediaPlayer2 HasTrackList boolean false
org.mpris.MediaPlayer2.Player CanGoNext boolean true
org.mpris.MediaPlayer2.Player CanGoPrevious boolean true
org.mpris.MediaPlayer2.Player CanSeek boolean false
PROPERTIES

eventually status_is Stopped || fail "the home page is not 'Stopped' but '$(player status)'"
[ "$(player metadata mpris:trackid)" = "'/org/mpris/MediaPlayer2/TrackList/NoTrack'" ] ||
    fail "before any channel the track is '$(player metadata mpris:trackid)'"

# The first row of the tree's first group, 33.CCTV-1综合.
click_in_window 600 50
eventually portal_was_asked_for /beacon/playing/live/33.html || fail "33 did not play"
eventually title_is "33.CCTV-1综合" || fail "the title is '$(player metadata xesam:title)'"
eventually status_is Playing || fail "33 plays, yet the status is '$(player status)'"
[ "$(player metadata mpris:trackid)" = "'/org/zantivo/Zantivo/channel/33'" ] ||
    fail "the track is '$(player metadata mpris:trackid)'"
eventually inhibited || fail "the playing video did not keep the screen awake"
grep -qxF 'inhibit Zantivo 1' "$WORK/screen_saver.log" ||
    fail "the screen saver was held as: $(grep -m 1 "^inhibit" "$WORK/screen_saver.log")"
[ "$(media_players)" = '"org.mpris.MediaPlayer2.zantivo" ' ] ||
    fail "media players on the bus: $(media_players)"

player next
eventually portal_was_asked_for /beacon/playing/live/1.html || fail "next did not play 1"
eventually title_is "1.CCTV-5体育" || fail "after next the title is '$(player metadata xesam:title)'"

held=$(inhibitions)
player play-pause
eventually portal_was_asked_for /beacon/paused/live/1.html || fail "play-pause did not pause 1"
eventually status_is Paused || fail "paused, yet the status is '$(player status)'"
eventually released || fail "the paused video still keeps the screen awake"
player play-pause
eventually status_is Playing || fail "played again, yet the status is '$(player status)'"
announced() { grep -qF "$1" "$WORK/changes.log"; }
for change in '"Paused"' '"Playing"' '"1.CCTV-5体育"' '"/org/zantivo/Zantivo/channel/1"'; do
    eventually announced "$change" || fail "no change signal told of $change"
done
eventually inhibited || fail "playing again did not keep the screen awake"
[ "$(inhibitions)" -gt "$held" ] || fail "no new inhibition when playing again"

xdotool key F6
eventually portal_was_asked_for /beacon/loaded/zantivo/home.htm || fail "F6 did not go home"
eventually status_is Stopped || fail "at home the status is '$(player status)'"
eventually released || fail "the home page still keeps the screen awake"

# The media keys, with the page browser focused. The home page plays no
# channel: next starts from the first row.
click_in_window 250 400
firsts=$(loaded_count /live/33.html)
xdotool key XF86AudioNext
eventually loaded_more_than /live/33.html "$firsts" ||
    fail "the next-track key at home did not play the first row, 33.CCTV-1综合"
xdotool key XF86AudioNext
eventually loaded_more_than /live/1.html 1 || fail "the next-track key did not play 1 again"
xdotool key XF86AudioPrev
eventually loaded_more_than /live/33.html "$((firsts + 1))" ||
    fail "the previous-track key did not play 33 again"
eventually inhibited || fail "33 plays again without keeping the screen awake"

xdotool key F8
eventually hidden || fail "F8 did not hide the window"
eventually released || fail "the window in the tray still keeps the screen awake"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Raise >/dev/null || fail "Raise was not answered"
eventually zantivo_window >/dev/null || fail "Raise did not bring the window back"

# Each bus method the same with and without a reply: the player's Raise and
# PlayPause, and the call a second start makes.
for form in reply no-reply; do
    xdotool key F8
    eventually hidden || fail "F8 did not hide the window"
    call "$form" org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2 Raise
    eventually zantivo_window >/dev/null || fail "Raise ($form) did not bring the window back"

    xdotool key F8
    eventually hidden || fail "F8 did not hide the window"
    call "$form" org.zantivo.Zantivo /org/zantivo/Zantivo org.zantivo.Zantivo Activate
    eventually zantivo_window >/dev/null || fail "Activate ($form) did not bring the window back"

    was=$(player status)
    call "$form" org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 \
        org.mpris.MediaPlayer2.Player PlayPause
    eventually status_is_not "$was" || fail "PlayPause ($form) left the status '$was'"
done
WINDOW=$(zantivo_window)
player play
eventually status_is Playing || fail "play did not play 33 again"

# The volume: set, clamped to 0 to 1, given to the page's player and announced.
while read -r set volume; do
    set_player_property Volume "$set" || fail "setting the volume to $set was refused"
    [ "$(property org.mpris.MediaPlayer2.Player Volume)" = "double $volume" ] ||
        fail "set to $set, the volume is '$(property org.mpris.MediaPlayer2.Player Volume)'"
    eventually portal_was_asked_for "/beacon/volume/$volume/live/33.html" ||
        fail "the player's volume did not become $volume"
    eventually announced "double $volume" || fail "no change signal told of the volume $volume"
done <<'VOLUMES'
0.25 0.25
1.5 1
-0.5 0
0.5 0.5
VOLUMES
player next
eventually portal_was_asked_for /beacon/volume/0.5/live/1.html ||
    fail "the next channel's player did not get the volume 0.5"
[ "$(property org.mpris.MediaPlayer2.Player Volume)" = "double 0.5" ] ||
    fail "after a channel change the volume is '$(property org.mpris.MediaPlayer2.Player Volume)'"
# A live channel plays at its own pace.
set_player_property Rate 2.0 || fail "setting the rate was refused"
[ "$(property org.mpris.MediaPlayer2.Player Rate)" = "double 1" ] ||
    fail "set to 2, the rate is '$(property org.mpris.MediaPlayer2.Player Rate)'"

# Media hidden from the watching script, each on a live page of its own kind.
number=5
for kind in framed-player shadowed-player detached-audio web-audio plays-on-pause; do
    kill "$PORTAL_PID"
    wait "$PORTAL_PID" 2>/dev/null || true
    start_portal "$kind"
    # Stopped first: a status that changes back within a moment is not told,
    # and the Playing told must be this page's.
    player stop
    eventually status_is Stopped || fail "$kind: stopped, the status is '$(player status)'"
    click_in_window 60 505 # the number box, under the menu bar; a click empties it
    xdotool type "$number"
    xdotool key Return
    eventually portal_was_asked_for "/beacon/loaded/live/$number.html" ||
        fail "$kind: $number did not load"
    eventually status_is Playing || fail "$kind: it plays, yet the status is '$(player status)'"
    player pause
    eventually status_is Paused || fail "$kind: paused, yet the status is '$(player status)'"
    sleep 1
    status_is Paused || fail "$kind: a second after the pause the status is '$(player status)'"
    player play
    eventually status_is Playing || fail "$kind: played again, yet the status is '$(player status)'"
    number=$((number + 1))
done

# A page that flips its muted player between playing and paused as fast as it
# can has the desktop told a few times a second at most, and then that it
# stands paused.
kill "$PORTAL_PID"
wait "$PORTAL_PID" 2>/dev/null || true
start_portal flips-play-and-pause
statuses_told() { grep -c '"PlaybackStatus"' "$WORK/changes.log" || true; }
told=$(statuses_told)
click_in_window 60 505
xdotool type "$number"
xdotool key Return
within 60 portal_was_asked_for "/beacon/flipped/live/$number.html" || fail "the page did not flip"
flips=$(grep -cxF "/beacon/paused/live/$number.html" "$WORK/portal.log")
[ "$flips" -gt 50 ] || fail "the page paused only $flips times in its four seconds"
eventually status_is Paused || fail "the flips over, the status is '$(player status)'"
sleep 1
[ $(($(statuses_told) - told)) -le $((flips / 4)) ] ||
    fail "$(($(statuses_told) - told)) status changes told for $flips pauses in about five seconds"
[[ $(grep -A 1 '"PlaybackStatus"' "$WORK/changes.log" | tail -n 1) == *'"Paused"' ]] ||
    fail "the last status told is not Paused: $(grep -A 1 '"PlaybackStatus"' "$WORK/changes.log" | tail -n 1)"

# Play/pause pressed twice from the media panel, the second time before the
# first is told, ends where it began, again and again.
kill "$PORTAL_PID"
wait "$PORTAL_PID" 2>/dev/null || true
start_portal bounces
number=$((number + 1))
click_in_window 60 505
xdotool type "$number"
xdotool key Return
eventually status_is Playing || fail "$number plays, yet the status is '$(player status)'"
for round in 1 2 3; do
    for _ in 1 2; do
        call no-reply org.mpris.MediaPlayer2.zantivo /org/mpris/MediaPlayer2 \
            org.mpris.MediaPlayer2.Player PlayPause
    done
    sleep 1
    status_is Playing || fail "round $round: two presses of play/pause left it '$(player status)'"
done

# Pages that send the browser on between two live pages have the channel told
# a few times at most, and the channel before them stays the one watched
# before, here the one whose play/pause was pressed, shown for 2 s and more.
sleep 1
metadata_told() { grep -c '"Metadata"' "$WORK/changes.log" || true; }
bounces() { grep -cxE '/beacon/loaded/live/48[45]\.html' "$WORK/portal.log" || true; }
bounced_more_than() { [ "$(bounces)" -gt "$1" ]; }
told=$(metadata_told)
click_in_window 60 505
xdotool type 484
xdotool key Return
within 60 bounced_more_than 40 || fail "the pages did not bounce: $(bounces)"
[ $(($(metadata_told) - told)) -le $(($(bounces) / 4)) ] ||
    fail "the channel told $(($(metadata_told) - told)) times for $(bounces) pages"
shown=$(loaded_count "/live/$number.html")
xdotool key ctrl+l
eventually loaded_more_than "/live/$number.html" "$shown" ||
    fail "Ctrl+L did not go back to $number, but to $(grep '^/live/' "$WORK/portal.log" | tail -n 1)"
track_is() { [ "$(player metadata mpris:trackid)" = "'/org/zantivo/Zantivo/channel/$1'" ]; }
eventually track_is "$number" || fail "back on $number, the track is '$(player metadata mpris:trackid)'"

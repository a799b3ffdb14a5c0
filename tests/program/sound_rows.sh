#!/usr/bin/env bash
# The game's sound through a real sound server, as players hear it: a private
# PulseAudio with a null sink whose monitor is recorded (parec), and servers that
# misbehave: stopped, with their sink suspended, never answering, killed and started
# again, or not there at all; and no session bus.
#
# usage: sound_rows.sh ROW | --list
#
# One row a run, each with an X server and a PulseAudio of its own (ctest runs each as
# program.sound.ROW). The game gets the player's default audio (no SDL_AUDIODRIVER);
# the other tiers keep SDL's dummy and disk drivers. Each row says how it is done and
# what must come of it, and then that nothing of the game is left running.
# GRAVEMOOR_GAME_DIR, when set, is the folder of another build's game to play the rows
# against.

# --- Rows

# The putt and the first wall it meets, heard in the monitor within 100 ms of the frames
# the replay tool says they play in. The putt's frame is the one whose picture first
# shows the meter empty after the swing (the meter is drawn before the club strikes), and
# the probe notes the recording's length as it sees that picture; the wall comes the
# replay's count of frames later.
CuesOnTime() {
    StartPulse
    StartRecording
    SoundGame
    StartInput
    # Turn the club 30 degrees, one step a frame, towards the right-hand wall.
    local turns=6 i
    xdotool mousedown 1
    for ((i = 0; i < turns; i++)); do
        "$XPROBE" change "$gameWindow" 3000 xdotool mousemove_relative -- 4 0 ||
            fail "the club did not turn"
    done
    xdotool mouseup 1
    "$XPROBE" meter "$gameWindow" 4000 "$PWD/monitor.raw" >meter.log &
    local meterPid=$!
    Send "mousedown 3"
    "$XPROBE" wait-power "$gameWindow" 60 10000 || fail "the meter did not rise to 60"
    Send "mouseup 3"
    wait "$meterPid" || fail "the meter could not be read"
    log "meter: $(cat meter.log)"
    # The power held is the swing's first reading plus 10; the putt's picture is the
    # first empty one after it.
    local held putBytes
    read -r held putBytes < <(tr ' ' '\n' <meter.log | awk -F@ '
        $1 > top { top = $1 }
        drain == "" && top > 0 && $1 < top { drain = $1 + 10 }
        drain != "" && $1 == 0 { print drain, $2; exit }')
    [ -n "$putBytes" ] || fail "no swing seen on the meter: $(cat meter.log)"
    local script="1 0 0\n" predicted
    for ((i = 1; i <= turns; i++)); do script+="1 $((i * 10)) 0\n"; done
    script+="$((held / 5)) $((turns * 10)) 1\n200 $((turns * 10)) 0\n"
    # shellcheck disable=SC2059 # the script's own escapes
    predicted=$(printf "$script" | (cd "$GRAVEMOOR_BIN" && env ${GRAVEMOOR_PRELOAD:+LD_PRELOAD="$GRAVEMOOR_PRELOAD"} \
        ASAN_OPTIONS=detect_leaks=0 ./gravemoor-replay) |
        awk '/putthit.wav/ && !p { p = $1 } p && /hitwall.wav/ && !w { w = $1 - p } END { print w }')
    [ -n "$predicted" ] || fail "the replay has no wall after the putt at power $held"
    log "power $held: the wall $predicted frames after the putt; the putt seen at byte $putBytes"
    sleep $((predicted / 30 + 2))
    # Cue onsets in seconds from the putt's picture.
    local onsets putAt wallAt
    onsets=$(Onsets monitor.raw "$putBytes")
    log "onsets after the putt's picture (s): $(paste -sd ' ' <<<"$onsets")"
    putAt=$(awk 'NR == 1' <<<"$onsets")
    wallAt=$(awk -v f="$predicted" '$1 > f / 30 - 0.5 { print; exit }' <<<"$onsets")
    [ -n "$putAt" ] || fail "no putt in the recording"
    [ -n "$wallAt" ] || fail "no wall cue in the recording"
    Within "$putAt" 0 putt
    Within "$wallAt" "$(awk -v f="$predicted" 'BEGIN { print f / 30 }')" "wall cue"
    Quits 0
}

# Within SECONDS PREDICTED WHAT: the onset heard at most 100 ms off the frame predicted.
Within() {
    awk -v at="$1" -v want="$2" 'BEGIN { d = at - want; exit !(d <= 0.1 && d >= -0.1) }' ||
        fail "the $3 is heard at $1 s, $2 s predicted: more than 100 ms off"
    log "the $3: heard at $1 s, predicted $2 s"
}

# A sound server that holds the game's end: stopped (SIGSTOP) after the welcome box,
# or its sink suspended before the start. A close still ends the game within 2 s of the
# end box, with status 0.
HeldServer() {
    StartPulse
    [ "$1" != suspended ] || pactl suspend-sink gm_null 1
    SoundGame
    [ "$1" != stopped ] || kill -STOP "$(PulsePid)"
    FogKeys
    CloseGame
    Dismiss "$quitCaption" 20
    endWithin=2 Ends 0
}

# A putt struck while the sink is suspended is dropped, not played when the sink
# resumes; the game says the sound went and came back, and the next putt is heard.
SuspendedMidGame() {
    StartPulse
    StartRecording
    SoundGame
    FogKeys # the device open, ahead of a cue
    pactl suspend-sink gm_null 1
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 20 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    sleep 2
    local resumed
    resumed=$(stat -c %s monitor.raw)
    pactl suspend-sink gm_null 0
    sleep 1.5
    [ -z "$(Onsets monitor.raw "$resumed")" ] || fail "the putt struck in the suspended sink was played when it resumed"
    WaitSaid 'the sound went (*): the game plays silent until it comes back' 1
    WaitSaid 'the sound is back' 5
    "$XPROBE" wait-still "$gameWindow" 1500 40000 || fail "the ball never came to rest"
    local before
    before=$(stat -c %s monitor.raw)
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 20 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    sleep 1.5
    [ -n "$(Onsets monitor.raw "$before")" ] || fail "the next putt is not heard"
    Quits 0
}

# A server that takes the connection and never answers: the welcome box within 2 s of
# the start, the game plays and says it is silent, and a close ends it.
MuteServer() {
    # A short path: a socket's name has room for 107 bytes.
    StartMute unix "$(mktemp -u "${TMPDIR:-/tmp}/gravemoor-mute.XXXXXX")"
    local started
    started=$(NowMs)
    SoundGame -w 2 PULSE_SERVER="unix:$muteAt"
    log "the welcome box came $(($(NowMs) - started)) ms after the start"
    FogKeys
    WaitSaid 'no sound yet (the sound server has not answered within a second): the game plays silent until it does' 5
    CloseGame
    Dismiss "$quitCaption" 20
    endWithin=2 Ends 0
}

# The server killed mid-game and started again: the game says the sound went (seen at
# the next key, which opens the device for what may follow), and within 3 s of the
# server's return says it is back, and a putt is heard.
ServerRestarted() {
    StartPulse
    SoundGame
    kill -KILL "$(PulsePid)"
    wait "$pulsePid" 2>/dev/null || true
    FogKeys
    WaitSaid 'the sound went (*): the game plays silent until it comes back' 5
    local back
    StartPulse
    back=$(NowMs)
    StartRecording
    WaitSaid 'the sound is back' 3
    log "back $(($(NowMs) - back)) ms after the server"
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 20 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    local deadline=$((back + 3000)) heard=
    until [ -n "$heard" ]; do
        [ "$(NowMs)" -lt $deadline ] || fail "no putt heard within 3 s of the server's return"
        sleep 0.1
        heard=$(Onsets monitor.raw 0 | head -n 1)
    done
    log "a putt heard $(($(NowMs) - back)) ms after the server came back"
    [ "$(grep -c '^gravemoor: the sound went' game.err)" -eq 1 ] || fail "the loss is not said once"
    Quits 0
}

# At rest the game's stream is gone (or corked): the server and the sink may idle.
AtRestNoStream() {
    StartPulse
    SoundGame
    FogKeys
    sleep 4 # the last key's linger
    local inputs
    inputs=$(pactl list sink-inputs)
    log "sink inputs at rest: $(grep -cE '^Sink Input' <<<"$inputs" || true)"
    if grep -q '^Sink Input' <<<"$inputs" && grep -q 'Corked: no' <<<"$inputs"; then
        fail "a stream plays at rest: $inputs"
    fi
    # It comes back for the next cue: a key brings it, and the stroke's cue is heard.
    StartRecording
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 20 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    sleep 1.5
    [ -n "$(Onsets monitor.raw 0)" ] || fail "no putt heard after the rest"
    Quits 0
}

# No sound server and ALSA without a card (a configuration that has none): standard
# error holds the game's one line of what it tried, and no line of libasound's.
NoServerQuiet() {
    : >empty-alsa.conf
    SoundGame PULSE_SERVER=unix:/nonexistent/pulse ALSA_CONFIG_PATH="$PWD/empty-alsa.conf"
    FogKeys
    Quits 0
    ! grep -q '^ALSA lib' game.err || fail "libasound's noise on standard error: $(grep -m3 '^ALSA lib' game.err)"
    [ "$(grep -c '^gravemoor: no sound server or device (tried pulseaudio: .*alsa: .*): the game plays silent$' game.err)" -eq 1 ] ||
        fail "standard error does not say once what was tried"
}

# No session bus: the game executes no dbus-launch (its execve's, under strace, which
# shows the attempt even where dbus-x11 is not installed), and no process it started is
# left once it has ended (an autolaunched bus leaves the game's process group).
NoSessionBus() {
    # The game's preload is the game's, not strace's; LeakSanitizer cannot work under
    # ptrace.
    GRAVEMOOR_PRELOAD='' Launch -C "$GRAVEMOOR_BIN" -u DBUS_SESSION_BUS_ADDRESS "$(NoLeakCheck)" \
        strace -f -qq -e trace=execve,fork,vfork,clone,clone3 -E "LD_PRELOAD=${GRAVEMOOR_PRELOAD:-}" -o "$PWD/execs" ./gravemoor
    # What the game started goes with the row, whatever it did.
    AtExit 'for pid in $(LeftBy execs); do kill "$pid"; done'
    WaitWelcome
    Greet
    ! grep 'dbus-launch' execs || fail "the game ran dbus-launch"
    FogKeys
    Quits 0
    grep -q 'gravemoor' execs || fail "strace saw no exec of the game"
    local left
    left=$(LeftBy execs)
    [ -z "$left" ] || fail "left running by the game: $(for pid in $left; do ps -o pid=,args= -p "$pid"; done)"
}

# LeftBy TRACE: the processes an strace -f trace names (each traced, and each a fork
# or clone made) that still run.
LeftBy() {
    local pid
    for pid in $(awk '{ print $1 } /^[0-9]+ +(fork|vfork|clone|clone3)\(/ && $NF ~ /^[0-9]+$/ { print $NF }' \
        "$1" 2>/dev/null | sort -u); do
        [ ! -e "/proc/$pid" ] || echo "$pid"
    done
}

# --- What the rows share

# SoundGame [-w SECONDS] [StartGame's arguments]: the game with the player's default
# audio (the tiers' SDL_AUDIODRIVER taken away), greeted; the welcome box within SECONDS.
SoundGame() {
    local within=60
    [ "${1:-}" != -w ] || { within=$2 && shift 2; }
    StartGame -u SDL_AUDIODRIVER "$@"
    WaitWelcome "$within"
    Greet
}

# StartRecording: the null sink's monitor into monitor.raw (s16le, 44.1 kHz, stereo),
# from now on. A short latency keeps the null sink rendering in short blocks, as a sound
# card would, and the recording close behind what plays.
StartRecording() {
    rm -f monitor.raw
    timeout "$xvfbLimit" parec -d gm_null.monitor --latency-msec=20 --format=s16le --rate=44100 \
        --channels=2 --raw >monitor.raw 2>>parec.log &
    recordPid=$!
    AtExit 'kill "$recordPid" 2>/dev/null'
    local deadline=$((SECONDS + 10))
    until [ -s monitor.raw ]; do
        kill -0 "$recordPid" 2>/dev/null || fail "parec did not start: $(cat parec.log)"
        [ $SECONDS -lt $deadline ] || fail "parec recorded nothing"
        sleep 0.05
    done
}

# Onsets FILE FROM_BYTES: the cues' onsets in a recording, in seconds after its byte
# FROM_BYTES: where the left channel rises above -30 dBFS after 50 ms below it.
Onsets() {
    od -An -v -td2 -w4 -j $(($2 / 4 * 4)) "$1" 2>/dev/null |
        awk 'BEGIN { quiet = 2205 }
             { v = $1 < 0 ? -$1 : $1 }
             v > 1036 { if (quiet >= 2205) printf "%.4f\n", (NR - 1) / 44100; quiet = 0; next }
             { quiet++ }'
}

# WaitSaid PATTERN SECONDS: standard error says "gravemoor: PATTERN" (a glob) within SECONDS.
WaitSaid() {
    local deadline=$((SECONDS + $2)) line found=
    until [ -n "$found" ]; do
        while IFS= read -r line; do
            # shellcheck disable=SC2053 # a glob on purpose
            [[ $line == "gravemoor: "$1 ]] && found=1
        done <game.err
        [ -n "$found" ] || [ $SECONDS -lt $deadline ] || fail "standard error does not say \"$1\" within $2 s"
        [ -n "$found" ] || sleep 0.05
    done
}

# --- The table: row name | the function with its arguments | what must come of it.
# It is read before the tier is: naming the rows needs no X server.
# shellcheck source=../lib/kit.sh
source "$(dirname "$0")/../lib/kit.sh"
RowAsked "$@" <<'ROWS'
cues-on-time            | CuesOnTime             | the putt and the first wall cue heard in the sink monitor within 100 ms of the frames the replay predicts
server-stopped-at-close | HeldServer stopped     | the server stopped (SIGSTOP) after the welcome box, then a close: the end box, status 0 within 2 s of it
sink-suspended-at-start | HeldServer suspended   | the sink suspended before the start, then a close: the end box, status 0 within 2 s of it
sink-suspended-mid-game | SuspendedMidGame       | a putt struck while the sink is suspended: the loss said, not played when the sink resumes, back said, the next putt heard
server-never-answers    | MuteServer             | PULSE_SERVER a socket that never answers: the welcome box within 2 s, frames, "no sound yet" said, quit 0 within 2 s
server-restarted        | ServerRestarted        | the server killed and started again: the loss said once; within 3 s of the return, "back" said and a putt heard
at-rest-stream-gone     | AtRestNoStream         | at rest the game has no stream playing on the server; a stroke after it is heard
no-server-quiet         | NoServerQuiet          | no server, ALSA with no card: no "ALSA lib" line, one line naming what was tried, quit 0
no-session-bus          | NoSessionBus           | DBUS_SESSION_BUS_ADDRESS unset: no dbus-launch executed by the game, nothing of it left, quit 0
ROWS

# Another build's game, when named.
GRAVEMOOR_BIN=${GRAVEMOOR_GAME_DIR:-${GRAVEMOOR_BIN:-}}
source "$(dirname "$0")/lib.sh"
StartRow sound monitor.raw parec.log pulse.log mute.out execs empty-alsa.conf
StartXvfb
RunRow

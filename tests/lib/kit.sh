# The shell test kit: what every script that drives the game's programs shares.
# Sourced (bash) by the program, window-manager and install tiers, the replay and
# robustness scripts, the benchmark scripts and, copied into their fresh roots, the
# clean-root checks. It gives:
#
#   log, fail, AtExit, KitScratch     messages, the one clean-up on exit, a scratch folder
#   StartXvfb                         a private X server that goes with the script
#   StartPulse, PulsePid, StopPulse   a private PulseAudio with a null sink, likewise
#   Launch, GamePid, WaitExit, StopGame
#                                     a program of the game's under timeout, in a process
#                                     group of its own
#   ChildrenOf, GroupMembers          the one scan of /proc
#   CpuTicks                          a process's processor time
#   FindWindow, WaitWindow, NoWindow, WindowName, WaitGone, DismissBox, Dismiss,
#   Geometry, WaitSize                windows by their captions, and the boxes
#   StartWindowManager, StartCompositor ...
#                                     window managers and compositors (their section)
#   RowAsked, RunRow                  a script's table of rows, one test each (likewise)
#
# and the captions of the game's windows, below. GRAVEMOOR_PRELOAD in the
# environment holds what the game's programs must preload (the sanitizer runtime
# and Mesa's driver in the sanitizer tree): Launch hands it to them as LD_PRELOAD,
# and nothing else the scripts run (xdotool, ImageMagick, the shell) gets it.
#
# Output goes to kitOut: the working directory, or a scratch folder (KitScratch).

# shellcheck disable=SC2034 # the kit's variables are for the scripts that source it
set -euo pipefail
# A command that fails outside a check says where, before the script ends.
set -E
trap 'log "${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" failed"' ERR

# The game's windows. The boxes carry the game window's WM_CLASS and the game's
# _NET_WM_PID, so only the caption tells one window of the game from another.
gameCaption="Gravemoor: The Haunted House - a mini-golf hole by the Gravemoor developers"
welcomeCaption="Gravemoor: The Haunted House"
helpCaption="Help"
quitCaption="You Quit: "
winCaption="You Win!: "
errorCaption="Error"

kitStart=$SECONDS
kitName=${0##*/}
kitOut=$PWD
kitExit=()
xvfbPid=
xvfbWrap=()    # a command to run the server under (taskset ...)
xvfbLimit=1800 # seconds the server may live at most
# The server keeps what it has when its last client goes; without -noreset it
# resets then, and reads its fonts again.
xvfbArgs=(-noreset)
gamePid=       # what Launch started: timeout, leader of the program's process group
gameGroup=     # that group, kept once the program has ended
game=          # the program itself, once GamePid has found it
gameStatus=
gameOut=
gameErr=
window=

log() { echo "[$kitName $((SECONDS - kitStart))s] $*" >&2; }

# fail MESSAGE: says it, with the end of the program's output, and ends the script.
fail() {
    local file
    log "FAIL: $*"
    for file in "$gameOut" "$gameErr"; do
        if [ -n "$file" ] && [ -s "$file" ]; then
            echo "--- $file:" >&2
            tail -c 2000 "$file" >&2
            echo >&2
        fi
    done
    [ -z "$gamePid" ] || ! kill -0 "$gamePid" 2>/dev/null || WhereItWaits
    exit 1
}

# WhereItWaits: for a program still running at a failure, where each of its group's
# threads is, so that a hang says where it hangs.
WhereItWaits() {
    local pid task line wchan
    echo "--- where the program's threads wait (thread, name, state, kernel wait):" >&2
    for pid in $(GroupMembers "$gameGroup"); do
        for task in /proc/"$pid"/task/*; do
            { read -r line <"$task/stat"; } 2>/dev/null || continue
            # wchan ends with no newline, so read fails even when it got the word
            { read -r wchan <"$task/wchan" || [ -n "$wchan" ]; } 2>/dev/null || wchan="?"
            line=${line##*) }
            echo "$pid/${task##*/} $(tr -d '\n' <"$task/comm" 2>/dev/null) ${line%% *} $wchan" >&2
        done
    done
}

# AtExit COMMAND: run by the shell when the script ends, the last given first.
AtExit() { kitExit+=("$*"); }

KitCleanup() {
    set +e
    trap - ERR
    local i
    StopGame
    for ((i = ${#kitExit[@]} - 1; i >= 0; i--)); do eval "${kitExit[i]}"; done
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null
    wait 2>/dev/null
}
trap KitCleanup EXIT

# KitScratch: kitOut becomes a folder of its own, removed when the script ends.
KitScratch() {
    kitOut=$(mktemp -d "${TMPDIR:-/tmp}/gravemoor-test.XXXXXX")
    AtExit "rm -rf $(printf %q "$kitOut")"
}

# ProcsWith FIELD VALUE: the processes whose stat field FIELD, counted after the name
# (1 the parent, 2 the process group), is VALUE. From /proc: procps may not be there.
ProcsWith() {
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        # read, not $(<...): under set -e a process gone meanwhile would end the script.
        { read -r line <"$stat"; } 2>/dev/null || continue
        # pid (name) state ppid pgrp ...: the name may hold blanks, so cut after its bracket.
        read -r -a fields <<<"${line##*) }"
        if [ "${fields[$1]}" = "$2" ]; then echo "${line%% *}"; fi
    done
}
ChildrenOf() { ProcsWith 1 "$1"; }
GroupMembers() { ProcsWith 2 "$1"; }

# CpuTicks PID: the processor time the process has had (user and system, in clock
# ticks, all its threads); fails once it has gone.
CpuTicks() {
    local line fields
    { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r -a fields <<<"${line##*) }"
    echo $((fields[11] + fields[12]))
}

# StartXvfb [SCREEN]: a private server on a display number it picks itself
# (-displayfd), so that scripts run side by side; DISPLAY is exported. Under
# timeout, so the server goes within xvfbLimit seconds even when the script is
# killed outright.
StartXvfb() {
    local display=$kitOut/xvfb.display deadline=$((SECONDS + 15))
    : >"$display"
    "${xvfbWrap[@]}" timeout "$xvfbLimit" Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" \
        -nolisten tcp "${xvfbArgs[@]}" 3>"$display" >"$kitOut/xvfb.log" 2>&1 &
    xvfbPid=$!
    until grep -q '^[0-9]' "$display"; do
        kill -0 "$xvfbPid" 2>/dev/null || { cat "$kitOut/xvfb.log" >&2; fail "Xvfb did not start"; }
        [ $SECONDS -lt $deadline ] || fail "Xvfb gave no display number"
        sleep 0.05
    done
    DISPLAY=":$(head -n 1 "$display")"
    export DISPLAY
    log "Xvfb on $DISPLAY"
}

# StartPulse: a private PulseAudio (a daemon of its own, as players have one) with one
# null sink, gm_null (44.1 kHz, stereo; its monitor is gm_null.monitor), in a runtime
# folder of its own, which goes with the script; PULSE_SERVER is exported. Under timeout,
# so the server goes within xvfbLimit seconds even when the script is killed outright.
# Its own D-Bus lookups get no bus to start, and it writes nothing outside its folder.
# Again after StopPulse (or a server killed): a new server on the same socket.
pulseDir=
pulsePid= # timeout, over the daemon
StartPulse() {
    local deadline=$((SECONDS + 15))
    if [ -z "$pulseDir" ]; then
        # A short path: a socket's name has room for 107 bytes.
        pulseDir=$(mktemp -d "${TMPDIR:-/tmp}/gravemoor-pulse.XXXXXX")
        AtExit 'StopPulse; rm -rf "$pulseDir"'
        mkdir "$pulseDir/pulse" "$pulseDir/home"
    fi
    env -u DISPLAY HOME="$pulseDir/home" XDG_RUNTIME_DIR="$pulseDir" \
        XDG_CONFIG_HOME="$pulseDir/home" PULSE_RUNTIME_PATH="$pulseDir/pulse" \
        PULSE_STATE_PATH="$pulseDir/home" DBUS_SESSION_BUS_ADDRESS=disabled: \
        timeout "$xvfbLimit" pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
        --load="module-null-sink sink_name=gm_null rate=44100 channels=2" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$pulseDir/pulse/native" \
        >>"$kitOut/pulse.log" 2>&1 &
    pulsePid=$!
    PULSE_SERVER=unix:$pulseDir/pulse/native
    export PULSE_SERVER
    until pactl info >/dev/null 2>&1; do
        kill -0 "$pulsePid" 2>/dev/null || { cat "$kitOut/pulse.log" >&2; fail "PulseAudio did not start"; }
        [ $SECONDS -lt $deadline ] || fail "PulseAudio did not answer within 15 s"
        sleep 0.05
    done
    log "PulseAudio (pid $(PulsePid)) on $PULSE_SERVER"
}

# PulsePid: the daemon itself, the one child of timeout.
PulsePid() { ChildrenOf "$pulsePid"; }

# StopPulse: the server ends (resumed first, should it be stopped), and is waited for.
StopPulse() {
    [ -n "$pulsePid" ] || return 0
    local daemon
    daemon=$(PulsePid)
    [ -z "$daemon" ] || kill -CONT "$daemon" 2>/dev/null || true
    kill "$pulsePid" 2>/dev/null || true
    wait "$pulsePid" 2>/dev/null || true
    pulsePid=
}

# Launch [-C DIR] [-i IN] [-o OUT] [-e ERR] [-t SECONDS] [NAME=VALUE | -u NAME]... COMMAND [ARG]...
# Starts COMMAND in DIR (default kitOut) under timeout -k 5 SECONDS (default 240), so a
# box nobody dismisses cannot hang the run. timeout leads a process group of its own:
# the program and whatever it starts are in it. IN is the standard input (default
# /dev/null). OUT and ERR are files (default game.out and game.err in kitOut) or
# "closed"; OUT can also be "broken", a pipe whose reader has gone. The environment is
# the script's, with the assignments given and LD_PRELOAD from GRAVEMOOR_PRELOAD (an
# LD_PRELOAD given is preloaded after it).
Launch() {
    local dir=$kitOut in=/dev/null out=$kitOut/game.out err=$kitOut/game.err limit=240
    local unset=() assign=()
    while [ $# -gt 0 ]; do
        case $1 in
        -C) dir=$2 ;;
        -i) in=$2 ;;
        -o) out=$2 ;;
        -e) err=$2 ;;
        -t) limit=$2 ;;
        *) break ;;
        esac
        shift 2
    done
    local preload=${GRAVEMOOR_PRELOAD:-}
    while [ $# -gt 0 ]; do
        case $1 in
        -u) unset+=(-u "$2") && shift 2 ;;
        LD_PRELOAD=*) preload="${preload:+$preload }${1#*=}" && shift ;;
        [A-Za-z_]*=*) assign+=("$1") && shift ;;
        *) break ;;
        esac
    done
    [ -z "$preload" ] || assign+=("LD_PRELOAD=$preload")
    [ $# -gt 0 ] || fail "Launch: no command"
    [ -z "$gamePid" ] || ! kill -0 "$gamePid" 2>/dev/null || fail "Launch: $gamePid still runs"
    gameOut='' gameErr=''
    case $out in closed | broken) ;; *) gameOut=$out ;; esac
    [ "$err" = closed ] || gameErr=$err
    (
        case $out in
        closed) exec >&- ;;
        broken) exec > >(exit 0) ;;
        *) exec >"$out" ;;
        esac
        if [ "$err" = closed ]; then exec 2>&-; else exec 2>"$err"; fi
        exec <"$in"
        cd "$dir"
        exec timeout -k 5 "$limit" env "${unset[@]}" "${assign[@]}" "$@"
    ) &
    gamePid=$!
    gameGroup=$gamePid
    game=
}

# GamePid: sets game to the program Launch started, the one child of timeout.
GamePid() {
    local deadline=$((SECONDS + 20))
    until game=$(ChildrenOf "$gamePid") && [ -n "$game" ]; do
        kill -0 "$gamePid" 2>/dev/null || fail "the program ended before it was found"
        [ $SECONDS -lt $deadline ] || fail "no program under timeout"
        sleep 0.05
    done
}

# WaitExit SECONDS [CHECK...]: waits until what Launch started has ended, running CHECK
# (a command that fails the script) on every look; sets gameStatus: the program's, or
# timeout's 124 when its time ran out.
WaitExit() {
    local limit=$1 deadline=$((SECONDS + $1))
    shift
    while kill -0 "$gamePid" 2>/dev/null; do
        [ $# -eq 0 ] || "$@"
        [ $SECONDS -lt $deadline ] || fail "the program is still running after $limit s"
        sleep 0.05
    done
    gameStatus=0
    wait "$gamePid" || gameStatus=$?
    gamePid='' game=''
}

# StopGame: ends at once what Launch started, with all of its group (the wrappers a
# row starts the game through too), by SIGKILL: the row is over, and a game that hangs
# would not end on a signal it may catch.
StopGame() {
    if [ -n "$gameGroup" ] && [ -n "$(GroupMembers "$gameGroup")" ]; then
        kill -KILL -- "-$gameGroup" 2>/dev/null || true
    fi
    [ -z "$gamePid" ] || wait "$gamePid" 2>/dev/null || true
    gamePid='' game=''
}

# Id of the first window in the tree whose caption is exactly $1 (empty if none):
# under a window manager, the client inside its frame. The whole tree is read, so
# that xwininfo never writes into a closed pipe.
FindWindow() {
    { xwininfo -root -tree 2>/dev/null || true; } |
        awk -v want="\"$1\":" '!found && index($0, want) { print $1; found = 1 }'
}

# WaitWindow [-r] CAPTION SECONDS: sets window to the window's id once it exists; fails
# when the time is up, or what Launch started has ended meanwhile. With -r it returns 1
# instead, for the caller to say more.
WaitWindow() {
    local orReturn=
    [ "$1" != -r ] || { orReturn=1 && shift; }
    local deadline=$((SECONDS + $2)) why
    until window=$(FindWindow "$1") && [ -n "$window" ]; do
        why=
        [ -z "$gamePid" ] || kill -0 "$gamePid" 2>/dev/null || why="the game ended while waiting for \"$1\""
        [ $SECONDS -lt $deadline ] || why="no window \"$1\" within $2 s"
        if [ -n "$why" ]; then
            [ -z "$orReturn" ] || { log "$why" && return 1; }
            fail "$why"
        fi
        sleep 0.05
    done
}

# NoWindow CAPTION: fails if a window of that caption is up (a check for WaitExit).
NoWindow() { [ -z "$(FindWindow "$1")" ] || fail "a window \"$1\" came up"; }

# The caption of window $1, empty once it is gone.
WindowName() {
    [ -n "$1" ] || return 0 # xwininfo without an id waits for a click
    { xwininfo -id "$1" 2>/dev/null || true; } | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p'
}

# WaitGone ID CAPTION SECONDS: waits until the window is gone. Each box is made on
# an X connection of its own, and the next box can be given the same id at once: by
# then the id has another caption, and the window waited for is gone.
WaitGone() {
    local deadline=$((SECONDS + $3))
    while [ "$(WindowName "$1")" = "$2" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 (\"$2\") still there after $3 s"
        sleep 0.05
    done
}

# DismissBox ID: presses the box's OK button and waits for the box to go. The key is
# sent to the box itself, once it has the keyboard (which it takes as it shows, or
# not within a second or two): xdotool sends to the focused window through XTEST and
# to another by XSendEvent, so a key sent as the focus moves loses its release.
DismissBox() {
    local caption deadline=$((SECONDS + 2))
    caption=$(WindowName "$1")
    [ -n "$caption" ] || fail "no box $1 to dismiss"
    until [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$(($1))" ] || [ $SECONDS -ge $deadline ]; do
        sleep 0.05
    done
    xdotool key --window "$1" Return
    WaitGone "$1" "$caption" 10
}

# Dismiss CAPTION SECONDS: waits for the box, then dismisses it.
Dismiss() {
    WaitWindow "$1" "$2"
    DismissBox "$window"
}

# Geometry ID: sets winW, winH and winX, winY (the upper left on the screen).
Geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "no window $1"
    winW=$(awk '/^  Width:/ { print $2 }' <<<"$info")
    winH=$(awk '/^  Height:/ { print $2 }' <<<"$info")
    winX=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    winY=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
}

# WaitSize ID WIDTH HEIGHT SECONDS: until the window has that size ("-": any width or
# height); Geometry's variables then hold it.
WaitSize() {
    local deadline=$((SECONDS + $4))
    until Geometry "$1" && [[ $2 == - || $winW -eq $2 ]] && [[ $3 == - || $winH -eq $3 ]]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 is ${winW}x$winH, not ${2}x$3, after $4 s"
        sleep 0.05
    done
}

# --- Window managers and compositors, as players run the game under
#
#   RunWindowManager NAME COMMAND...
#                                 a window manager in a scratch HOME, waited for until
#                                 it manages the screen; wmPid, wmCheck
#   StartWindowManager [ARG]...   openbox so
#   StopWindowManager             ends it and waits until its check window is gone
#   WindowManagerCheck            the window a running window manager names on the root
#   StartCompositor NAME          picom (its XRender backend) or xcompmgr; compositorPid
#
# Each runs under timeout, as the server does, so it goes within xvfbLimit seconds of
# the script at the latest.

wmPid=         # timeout, over the window manager StartWindowManager started last
wmCheck=       # its _NET_SUPPORTING_WM_CHECK window
compositorPid=

# WindowManagerCheck: the root's _NET_SUPPORTING_WM_CHECK, empty unless that window
# names itself too (a window manager that has gone can leave the root's word behind).
WindowManagerCheck() {
    local named self
    named=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id #/ { print $NF }')
    [ -n "$named" ] || return 0
    self=$(xprop -id "$named" _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id #/ { print $NF }')
    [ "$self" != "$named" ] || echo "$named"
}

# RunWindowManager NAME COMMAND...: the window manager COMMAND runs, its settings and
# caches in a HOME of its own (GTK's accessibility bridge off), its output in NAME.log;
# returns once a window manager other than the one before (if any) names itself on the
# root, as the game then sees one. wmPid and wmCheck become its.
RunWindowManager() {
    local name=$1 home=$kitOut/wm-home before deadline=$((SECONDS + 20)) now
    shift
    before=$(WindowManagerCheck)
    mkdir -p "$home"
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" NO_AT_BRIDGE=1 timeout "$xvfbLimit" "$@" \
        >>"$kitOut/$name.log" 2>&1 &
    wmPid=$!
    AtExit 'StopWindowManager'
    until now=$(WindowManagerCheck) && [ -n "$now" ] && [ "$now" != "$before" ]; do
        kill -0 "$wmPid" 2>/dev/null || { cat "$kitOut/$name.log" >&2; fail "$name did not start"; }
        [ $SECONDS -lt $deadline ] || fail "$name did not manage the screen within 20 s"
        sleep 0.05
    done
    wmCheck=$now
    log "$name (pid $wmPid) manages the screen: check window $wmCheck"
}

# StartWindowManager [ARG]...: openbox --sm-disable with the ARGs (--replace ...), as
# RunWindowManager runs one.
StartWindowManager() { RunWindowManager openbox openbox --sm-disable "$@"; }

# StopWindowManager: the window manager started last ends; returns once its check
# window has gone, which is what the game watches for (1 if it stays).
StopWindowManager() {
    [ -n "$wmPid" ] || return 0
    local deadline=$((SECONDS + 10))
    kill "$wmPid" 2>/dev/null || true
    wait "$wmPid" 2>/dev/null || true
    wmPid=
    while [ -n "$wmCheck" ] && xwininfo -id "$wmCheck" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || { log "the check window $wmCheck outlived openbox" && return 1; }
        sleep 0.05
    done
    wmCheck=
}

# StartCompositor picom | xcompmgr: returns once it holds the screen's compositing
# manager selection, whose window it names after itself.
StartCompositor() {
    local command=() deadline=$((SECONDS + 20))
    case $1 in
    picom) command=(picom --backend xrender --config /dev/null) ;;
    xcompmgr) command=(xcompmgr) ;;
    *) fail "StartCompositor: no compositor $1" ;;
    esac
    timeout "$xvfbLimit" "${command[@]}" >"$kitOut/$1.log" 2>&1 &
    compositorPid=$!
    AtExit 'kill "$compositorPid" 2>/dev/null; wait "$compositorPid" 2>/dev/null'
    until [ -n "$(FindWindow "$1")" ]; do
        kill -0 "$compositorPid" 2>/dev/null || { cat "$kitOut/$1.log" >&2; fail "$1 did not start"; }
        [ $SECONDS -lt $deadline ] || fail "$1 did not take the screen within 20 s"
        sleep 0.05
    done
    log "$1 (pid $compositorPid) composites the screen"
}

# --- A table of rows, one test each (the desktop faults, the sound and window-manager
# rows). The script ends with its table, lines "NAME | CALL [WORDS] | WHAT MUST COME OF
# IT" given to RowAsked as a quoted here-document, so that nothing in a row's words is
# shell (an apostrophe, a dollar):
#
#   RowAsked "$@" <<'ROWS'
#   name | Function words | what must come of it
#   ROWS
#
# --list names the rows; a row's name picks it. The script then sets up what every row
# needs and calls RunRow, which makes the row's call.

# TableRows: rowNames, rowCalls and rowWhats become the table's (on standard input), a
# row an index. A line that is no row fails the script, whatever was asked: a name of
# letters, digits, dots, dashes and underscores, given once; a call whose first word is
# a function of the script; what must come of it; three fields and no more.
TableRows() {
    local line name call what bars
    rowNames=() rowCalls=() rowWhats=()
    while IFS= read -r line || [ -n "$line" ]; do
        [[ $line == *[![:space:]]* ]] || continue
        bars=${line//[^|]/}
        IFS='|' read -r name call what <<<"$line"
        # read again without IFS: the blanks around each go
        read -r name <<<"$name"
        read -r call <<<"$call"
        read -r what <<<"$what"
        [[ $name =~ ^[A-Za-z0-9._-]+$ && -n $call && -n $what && ${#bars} -eq 2 ]] ||
            fail "the table has a line that is no row: $line"
        declare -F "${call%% *}" >/dev/null || fail "row $name calls ${call%% *}, no function of $0"
        [[ " ${rowNames[*]} " != *" $name "* ]] || fail "the table has row $name twice"
        rowNames+=("$name") rowCalls+=("$call") rowWhats+=("$what")
    done
}

# RowAsked ARGS... <TABLE: with --list, names the rows and ends the script; otherwise
# the one argument must be a row's name: rowName, rowCall and rowWhat become its.
RowAsked() {
    local i
    TableRows
    if [ "${1:-}" = --list ]; then
        printf '%s\n' "${rowNames[@]}"
        exit 0
    fi
    [ $# -eq 1 ] || { echo "usage: $0 ROW | --list" >&2; exit 2; }
    rowName=$1 rowCall='' rowWhat=''
    for i in "${!rowNames[@]}"; do
        [ "${rowNames[i]}" != "$1" ] || { rowCall=${rowCalls[i]} && rowWhat=${rowWhats[i]}; }
    done
    [ -n "$rowCall" ] || fail "no row $1 in the table"
}

# RunRow: the row RowAsked found; it passes unless a check fails.
RunRow() {
    # shellcheck disable=SC2086 # the call is the function and its words
    $rowCall
    log "ok"
}


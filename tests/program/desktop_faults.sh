#!/usr/bin/env bash
# What a desktop throws at the game: special data files, closed and broken standard
# streams, a second close, signals in the main loop and in boxes, the right button let
# go outside the window, a GL that cannot be made, a huge resize.
#
# usage: desktop_faults.sh ROW | --list
#
# One row a run, in an X server of its own (ctest runs each as
# program.desktop_faults.ROW). Each row says how it is done and what must come of it
# (the exit status, the boxes or the words on standard error), and then that nothing
# of the game is left running: no process of its process group, no window on the
# server. A new row is a function below and a line in the table at the end.

# --- Rows

# A data file that is not a regular file: the game neither waits on it nor reads it
# whole; it names it once on standard error and plays on.
DataFileIsFifo() {
    DataDir "$1"
    rm "$dir/$1"
    mkfifo "$dir/$1"
    StartGreeted -C "$dir"
    [ "$(grep -c "^gravemoor: cannot use $1 in $dir (not a regular file): ." game.err)" -eq 1 ] ||
        fail "standard error does not name $1 once"
    Quits 0
}

CueIsDevZero() {
    DataDir putthit
    ln -sf /dev/zero "$dir/putthit.wav"
    StartGreeted -C "$dir"
    grep -q "^gravemoor: cannot use putthit.wav in $dir (not a regular file): ." game.err ||
        fail "standard error does not name putthit.wav"
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 30 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    "$XPROBE" change "$gameWindow" 10000 true || fail "no frame after the stroke's cue"
    TermAfterStroke
}

# F brings the fog and G lifts it: each changes the picture, so the keys were taken.
FogKeys() {
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "F brought no fog"
    "$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "G did not lift the fog"
}

StdoutClosed() {
    StartGreeted -o closed
    [ "$(readlink "/proc/$game/fd/1")" = /dev/null ] || fail "descriptor 1 is $(readlink "/proc/$game/fd/1")"
    FogKeys
    Quits 0
}

StderrClosed() {
    DataDir stderr
    rm "$dir/ball.bmp"
    StartGreeted -C "$dir" -e closed SDL_AUDIODRIVER=alsa
    [ "$(readlink "/proc/$game/fd/2")" = /dev/null ] || fail "descriptor 2 is $(readlink "/proc/$game/fd/2")"
    xdotool key f
    WaitOutput 70 3000
    Quits 0
}

StdoutBroken() {
    StartGreeted -o broken
    FogKeys
    Quits 0
}

# A second close request changes nothing: one end box, status 0, no X error.
CloseTwice() {
    StartGreeted
    CloseGame
    CloseGame
    Quits 0
}

CloseInEndBox() {
    StartGreeted
    CloseGame
    WaitWindow "$quitCaption" 20
    local box=$window
    # The close has reached the server before the box is dismissed (CloseGame), so the
    # game gets it after the box: no second end box may come while it ends.
    CloseGame
    DismissBox "$box"
    Ends 0 NoWindow "$quitCaption"
}

CloseTwiceInWelcome() {
    StartGame
    WaitWelcome
    CloseGame
    CloseGame
    DismissBox "$welcomeBox"
    Dismiss "$quitCaption" 20
    Ends 0
}

# Signals end the game at once, wherever it is: 128 + the signal, the end text on
# standard error, a box on screen taken down with its process. INT comes to the whole
# process group, as Ctrl+C in a terminal sends it.
SendSignal() {
    if [ "$1" = INT ]; then kill -INT -- "-$gameGroup"; else kill "-$1" "$game"; fi
}

SignalInMainLoop() {
    StartGreeted
    SendSignal "$1"
    Ends "$2"
    EndText 0
}

TermInWelcomeBox() {
    StartGame
    WaitWindow "$welcomeCaption" 60
    GamePid
    kill -TERM "$game"
    Ends 143
    grep -q '^Welcome to Gravemoor!' game.err || fail "the welcome box's words are not on standard error"
    EndText 0
}

HupInHelpBox() {
    StartGreeted
    xdotool key F1
    WaitWindow "$helpCaption" 10
    kill -HUP "$game"
    Ends 129
    EndText 0
}

IntInEndBox() {
    StartGreeted
    CloseGame
    WaitWindow "$quitCaption" 20
    SendSignal INT
    Ends 130
    EndText 0
}

# The right button takes no capture: let go outside the window, it is not seen, the
# meter swings on, and the stroke comes when it is let go inside.
RightReleaseOutside() {
    StartGreeted
    StartInput
    Send "mousedown 3"
    "$XPROBE" wait-power "$gameWindow" 30 10000 || fail "the meter did not rise"
    Send "mousemove $((winX + winW + 60)) $((winY + winH / 2))"
    Send "mouseup 3"
    Send "mousemove --window $gameWindow $((winW / 2)) $((winH / 2))"
    "$XPROBE" wait-power "$gameWindow" 60 10000 ||
        fail "the release outside the window was taken: the meter stopped swinging"
    Send "mousedown 3"
    Send "mouseup 3"
    TermAfterStroke
}

# A GL that cannot be made: the game's own set-up failure, not an X error.
GlCannotBeMade() {
    StartGame "$1"
    Dismiss "$errorCaption" 60
    Dismiss "$welcomeCaption" 10
    Dismiss "$quitCaption" 10
    Ends 1
}

# A resize past what the renderer can draw into is held at the cap.
HugeResize() {
    StartGreeted
    xdotool windowsize "$gameWindow" 40000 300
    WaitSize "$gameWindow" - 300 20
    log "asked for 40000 x 300, got ${winW} x ${winH}"
    [ "$winW" -le 16384 ] || fail "the window is $winW wide"
    xdotool windowsize "$gameWindow" 400 400
    # Read back only once it is whole on the screen again.
    WaitSize "$gameWindow" 400 - 20
    "$XPROBE" wait-frame "$gameWindow" 20000 || fail "no frame drawn after the resize"
    Quits 0
}

# --- What the rows share

# DataDir NAME: dir becomes a data folder of the row's own, links to the game and its
# files, for one to be replaced.
DataDir() {
    local name
    dir=$PWD/data-$1
    rm -rf "$dir"
    mkdir "$dir"
    ln -s "$GRAVEMOOR_BIN/gravemoor" "$dir/gravemoor"
    while read -r name; do ln -s "$GRAVEMOOR_BIN/$name" "$dir/$name"; done <"$GRAVEMOOR_DATA_LIST"
    dir=$(cd "$dir" && pwd -P)
}

# StartGreeted [StartGame's arguments]: the game started, its pid in game, the welcome
# box dismissed and the first frame drawn.
StartGreeted() {
    StartGame "$@"
    WaitWelcome
    GamePid
    Greet
}

# Ends STATUS [CHECK...]: the game ends with that status, and nothing of it is left.
Ends() {
    ExpectEnd "$@"
    ! grep -sq 'X Error' game.err || fail "an X error: $(grep -A2 'X Error' game.err)"
    local left
    left=$(GroupMembers "$gameGroup")
    [ -z "$left" ] || fail "left running in the game's group: $left"
    xwininfo -root -children | grep -q '^ *0 children' ||
        fail "windows left: $(xwininfo -root -children | grep '^ *0x')"
}

# TermAfterStroke: the ball comes to rest, and SIGTERM ends the game with the stroke
# counted on standard error.
TermAfterStroke() {
    "$XPROBE" wait-still "$gameWindow" 1500 40000 || fail "the ball never came to rest"
    kill -TERM "$game"
    Ends 143
    EndText 1
}

# Quits STATUS: close, the end box once, dismissed, and the status.
Quits() {
    CloseGame
    Dismiss "$quitCaption" 20
    Ends "$1"
}

# EndText STROKES: the end box's words went to standard error instead of a box.
EndText() {
    grep -xF -A1 "$quitCaption" game.err | grep -qx "Number of strokes: $1" ||
        fail "no end text with $1 strokes on standard error"
}

# --- The table: row name | the function with its arguments | what must come of it
rows='
ball.bmp-fifo          | DataFileIsFifo ball.bmp     | ball.bmp is a FIFO: welcome box, its name on standard error, quit 0
owl.wav-fifo           | DataFileIsFifo owl.wav      | owl.wav is a FIFO: welcome box, its name on standard error, quit 0
putthit-dev-zero       | CueIsDevZero                | putthit.wav is /dev/zero: named at the start; a stroke plays on; TERM 143
stdout-closed          | StdoutClosed                | standard output closed: it is /dev/null, keys are taken, quit 0
stderr-closed          | StderrClosed                | standard error closed, ALSA without a card, ball.bmp missing: /dev/null, quit 0
stdout-broken          | StdoutBroken                | standard output a pipe nobody reads: keys still taken, quit 0 (not 141)
close-twice            | CloseTwice                  | two quick closes: one end box, quit 0
close-in-end-box       | CloseInEndBox               | a close while the end box is up: nothing more, quit 0
close-twice-in-welcome | CloseTwiceInWelcome         | two closes during the welcome box: the end box after it, quit 0
TERM-main-loop         | SignalInMainLoop TERM 143   | SIGTERM in the main loop: 143, end text on standard error
HUP-main-loop          | SignalInMainLoop HUP 129    | SIGHUP in the main loop: 129, end text on standard error
INT-main-loop          | SignalInMainLoop INT 130    | SIGINT to the group in the main loop: 130, end text on standard error
TERM-welcome-box       | TermInWelcomeBox            | SIGTERM during the welcome box: the box goes, 143, its words and the end text on standard error
HUP-help-box           | HupInHelpBox                | SIGHUP during the help box: the box goes, 129, the end text on standard error
INT-end-box            | IntInEndBox                 | SIGINT to the group during the end box: the box goes, 130, its words on standard error
right-release-outside  | RightReleaseOutside         | right button let go outside: the meter swings on; let go inside, one stroke
gl-LIBGL_ALWAYS_INDIRECT | GlCannotBeMade LIBGL_ALWAYS_INDIRECT=1 | "Error" box, welcome box, end box, status 1
gl-LIBGL_DRIVERS_PATH  | GlCannotBeMade LIBGL_DRIVERS_PATH=/nonexistent | "Error" box, welcome box, end box, status 1
huge-resize            | HugeResize                  | resized to 40000 x 300: held at 16384 wide, draws again at 400 x 400, quit 0
'

# TableRows: each row as three lines, its name, its call and what must come of it.
TableRows() {
    local name call what
    while IFS='|' read -r name call what; do
        # read again without IFS: the blanks around each go
        read -r name <<<"$name"
        read -r call <<<"$call"
        read -r what <<<"$what"
        [ -z "$name" ] || printf '%s\n' "$name" "$call" "$what"
    done <<<"$rows"
}

if [ "${1:-}" = --list ]; then
    TableRows | awk 'NR % 3 == 1'
    exit 0
fi
[ $# -eq 1 ] || { echo "usage: $0 ROW | --list" >&2; exit 2; }

source "$(dirname "$0")/lib.sh"
: "${GRAVEMOOR_DATA_LIST:?list of data files}"
kitName="desktop_faults $1"

call= what=
while read -r name && read -r rowCall && read -r rowWhat; do
    [ "$name" != "$1" ] || { call=$rowCall && what=$rowWhat; }
done < <(TableRows)
[ -n "$call" ] || fail "no row $1 in the table"
log "row $1: $what"
StartXvfb
# shellcheck disable=SC2086 # the call is the function and its words
$call
log "ok"

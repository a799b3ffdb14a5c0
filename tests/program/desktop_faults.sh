#!/usr/bin/env bash
# What a desktop throws at the game, one row a case: special data files, closed and
# broken standard streams, a second close, signals in the main loop and in boxes, the
# right button let go outside the window, a GL that cannot be made, a huge resize.
# Each row says how it is done and what must come of it (the exit status, the boxes or
# the words on standard error), and then that nothing of the game is left running: no
# process of its process group, no window on the server.
source "$(dirname "$0")/lib.sh"
: "${GRAVEMOOR_DATA_LIST:?list of data files}"
# A command that fails outside a check says where, before the script ends.
set -E
trap 'log "${row:-}: line $LINENO: \"$BASH_COMMAND\" failed"' ERR

# Launch DIR OUT ERR [NAME=VALUE...]: the game as StartGame starts it, from DIR, with its
# standard output and error as given: a file, "closed", or for the output "broken" (a pipe
# whose reader has gone). The assignments come last, so they win.
Launch() {
    local dir=$1 out=$2 err=$3 name gameEnv=(SDL_AUDIODRIVER=dummy)
    shift 3
    for name in $(compgen -v GRAVEMOOR_GAME_ENV_ || true); do
        gameEnv+=("${name#GRAVEMOOR_GAME_ENV_}=${!name}")
    done
    : >game.out
    : >game.err
    (
        cd "$dir"
        case $out in
        closed) exec >&- ;;
        broken) exec > >(exit 0) ;;
        *) exec >"$OLDPWD/$out" ;;
        esac
        case $err in
        closed) exec 2>&- ;;
        *) exec 2>"$OLDPWD/$err" ;;
        esac
        exec timeout -k 5 120 env "${gameEnv[@]}" "$@" ./gravemoor
    ) &
    gamePid=$!
    group=$gamePid # timeout leads a process group of its own, the game and its boxes in it
    game=
}

# The game itself, under timeout.
GamePid() {
    local deadline=$((SECONDS + 20))
    until [ -n "$game" ]; do
        game=$(ChildrenOf "$gamePid")
        [ $SECONDS -lt $deadline ] || fail "no game process under timeout"
        [ -n "$game" ] || sleep 0.05
    done
    echo "$game"
}

# A data folder of the row's own: links to the game and its files, for one to be replaced.
DataDir() {
    local dir=$PWD/data-$1 name
    rm -rf "$dir"
    mkdir "$dir"
    ln -s "$GRAVEMOOR_BIN/gravemoor" "$dir/gravemoor"
    while read -r name; do ln -s "$GRAVEMOOR_BIN/$name" "$dir/$name"; done <"$GRAVEMOOR_DATA_LIST"
    (cd "$dir" && pwd -P)
}

# The welcome box dismissed and the first frame drawn, as StartAndGreet does.
Greet() {
    local box
    box=$(WaitWindow "$welcomeCaption" 60)
    gameWindow=$(WaitWindow "$gameCaption" 10)
    game=$(GamePid)
    DismissBox "$box"
    Geometry "$gameWindow"
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    WaitFirstFrame
}

# Ends STATUS: the game ends with that status, and nothing of it is left.
Ends() {
    WaitExit 30
    [ "$gameStatus" -eq "$1" ] || fail "exit status $gameStatus, expected $1"
    CheckNoSanitizerReport
    ! grep -q 'X Error' game.err || fail "an X error: $(grep -A2 'X Error' game.err)"
    local stat line fields left=()
    for stat in /proc/[0-9]*/stat; do
        # read, not $(<...): under set -e a process gone meanwhile would end the script.
        { read -r line <"$stat"; } 2>/dev/null || continue
        read -r -a fields <<<"${line##*) }"
        if [ "${fields[2]}" = "$group" ]; then left+=("${line%% *}"); fi
    done
    [ ${#left[@]} -eq 0 ] || fail "left running in the game's group: ${left[*]}"
    xwininfo -root -children | grep -q '^ *0 children' ||
        fail "windows left: $(xwininfo -root -children | grep '^ *0x')"
}

# Quits STATUS: close, the "You Quit: " box once, dismissed, and the status.
Quits() {
    CloseGame
    DismissBox "$(WaitWindow "You Quit: " 20)"
    Ends "$1"
}

# EndText STROKES: the end box's words went to standard error instead of a box.
EndText() {
    grep -xF -A1 'You Quit: ' game.err | grep -qx "Number of strokes: $1" ||
        fail "no end text with $1 strokes on standard error"
}

Row() {
    row=$1
    log "--- $row: $2"
    rows+=("$row")
}
rows=()

StartXvfb

# --- Data files that are not regular files: the game neither waits on them nor reads
# them whole; it names each once on standard error and plays on.
for entry in "ball.bmp:fifo" "owl.wav:fifo"; do
    file=${entry%%:*}
    Row "$file-fifo" "$file is a FIFO: welcome box, its name on standard error, quit 0"
    dir=$(DataDir "$file")
    rm "$dir/$file"
    mkfifo "$dir/$file"
    Launch "$dir" game.out game.err
    Greet
    [ "$(grep -c "^gravemoor: cannot use $file in $dir (not a regular file): ." game.err)" -eq 1 ] ||
        fail "standard error does not name $file once"
    Quits 0
done

Row putthit-dev-zero "putthit.wav is /dev/zero: named at the start; a stroke plays on; TERM 143"
dir=$(DataDir putthit)
ln -sf /dev/zero "$dir/putthit.wav"
Launch "$dir" game.out game.err
Greet
grep -q "^gravemoor: cannot use putthit.wav in $dir (not a regular file): ." game.err ||
    fail "standard error does not name putthit.wav"
xdotool mousedown 3
"$XPROBE" wait-power "$gameWindow" 30 10000 || fail "the meter did not rise"
xdotool mouseup 3
"$XPROBE" change "$gameWindow" 10000 true || fail "no frame after the stroke's cue"
"$XPROBE" wait-still "$gameWindow" 1500 40000 || fail "the ball never came to rest"
kill -TERM "$game"
Ends 143
EndText 1

# --- Standard streams.
Row stdout-closed "standard output closed: it is /dev/null, keys are taken, quit 0"
Launch "$GRAVEMOOR_BIN" closed game.err
Greet
[ "$(readlink "/proc/$game/fd/1")" = /dev/null ] || fail "descriptor 1 is $(readlink "/proc/$game/fd/1")"
"$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "F brought no fog"
"$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "G did not lift the fog"
Quits 0

Row stderr-closed "standard error closed, ALSA without a card, ball.bmp missing: /dev/null, quit 0"
dir=$(DataDir stderr)
rm "$dir/ball.bmp"
Launch "$dir" game.out closed SDL_AUDIODRIVER=alsa
Greet
[ "$(readlink "/proc/$game/fd/2")" = /dev/null ] || fail "descriptor 2 is $(readlink "/proc/$game/fd/2")"
xdotool key f
WaitOutput 70 3000
Quits 0

Row stdout-broken "standard output a pipe nobody reads: keys still taken, quit 0 (not 141)"
Launch "$GRAVEMOOR_BIN" broken game.err
Greet
"$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "F brought no fog"
"$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "G did not lift the fog"
Quits 0

# --- A second close request changes nothing: one end box, status 0, no X error.
Row close-twice "two quick closes: one \"You Quit: \" box, quit 0"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
CloseGame
CloseGame
Quits 0

Row close-in-end-box "a close while the end box is up: nothing more, quit 0"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
CloseGame
box=$(WaitWindow "You Quit: " 20)
CloseGame
sleep 0.5 # time for a second box to show if one would
DismissBox "$box"
Ends 0

Row close-twice-in-welcome "two closes during the welcome box: the end box after it, quit 0"
Launch "$GRAVEMOOR_BIN" game.out game.err
box=$(WaitWindow "$welcomeCaption" 60)
gameWindow=$(WaitWindow "$gameCaption" 10)
CloseGame
CloseGame
DismissBox "$box"
DismissBox "$(WaitWindow "You Quit: " 20)"
Ends 0

# --- Signals end the game at once, wherever it is: 128 + the signal, the end text on
# standard error, a box on screen taken down with its process. INT comes to the whole
# process group, as Ctrl+C in a terminal sends it.
SendSignal() {
    if [ "$1" = INT ]; then kill -INT -- "-$group"; else kill "-$1" "$game"; fi
}
for entry in TERM:143 HUP:129 INT:130; do
    signal=${entry%%:*}
    Row "$signal-main-loop" "SIG$signal in the main loop: $((${entry##*:})), end text on standard error"
    Launch "$GRAVEMOOR_BIN" game.out game.err
    Greet
    SendSignal "$signal"
    Ends "${entry##*:}"
    EndText 0
done

Row TERM-welcome-box "SIGTERM during the welcome box: the box goes, 143, its words and the end text on standard error"
Launch "$GRAVEMOOR_BIN" game.out game.err
WaitWindow "$welcomeCaption" 60 >/dev/null
game=$(GamePid)
kill -TERM "$game"
Ends 143
grep -q '^Welcome to Gravemoor!' game.err || fail "the welcome box's words are not on standard error"
EndText 0

Row HUP-help-box "SIGHUP during the help box: the box goes, 129"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
xdotool key F1
WaitWindow "Help" 10 >/dev/null
kill -HUP "$game"
Ends 129
EndText 0

Row INT-end-box "SIGINT to the group during the end box: the box goes, 130, its words on standard error"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
CloseGame
WaitWindow "You Quit: " 20 >/dev/null
SendSignal INT
Ends 130
EndText 0

# --- The right button takes no capture: let go outside the window, it is not seen, the
# meter swings on, and the stroke comes when it is let go inside.
Row right-release-outside "right button let go outside: the meter swings on; let go inside, one stroke"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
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
"$XPROBE" wait-still "$gameWindow" 1500 40000 || fail "the ball never came to rest"
kill -TERM "$game"
Ends 143
EndText 1

# --- A GL that cannot be made: the game's own set-up failure, not an X error.
for how in LIBGL_ALWAYS_INDIRECT=1 LIBGL_DRIVERS_PATH=/nonexistent; do
    Row "gl-${how%%=*}" "$how: \"Error\" box, welcome box, \"You Quit: \" box, status 1"
    Launch "$GRAVEMOOR_BIN" game.out game.err "$how"
    DismissBox "$(WaitWindow Error 60)"
    DismissBox "$(WaitWindow "$welcomeCaption" 10)"
    DismissBox "$(WaitWindow "You Quit: " 10)"
    Ends 1
done

# --- A resize past what the renderer can draw into is held at the cap.
Row huge-resize "resized to 40000 x 300: held at 16384 wide, draws again at 400 x 400, quit 0"
Launch "$GRAVEMOOR_BIN" game.out game.err
Greet
# WaitSize VARIABLE VALUE WHAT: until the game window's winW or winH has the value.
WaitSize() {
    local deadline=$((SECONDS + 20))
    until Geometry "$gameWindow" && [ "${!1}" -eq "$2" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window never $3"
        sleep 0.1
    done
}
xdotool windowsize "$gameWindow" 40000 300
WaitSize winH 300 "took the new height"
log "asked for 40000 x 300, got ${winW} x ${winH}"
[ "$winW" -le 16384 ] || fail "the window is $winW wide"
xdotool windowsize "$gameWindow" 400 400
# Read back only once it is whole on the screen again.
WaitSize winW 400 "went back to 400 wide"
"$XPROBE" wait-frame "$gameWindow" 20000 || fail "no frame drawn after the resize"
Quits 0

log "all ${#rows[@]} rows: ${rows[*]}"
log "ok"

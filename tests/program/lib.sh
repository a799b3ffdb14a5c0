# Program tests: the real game in a private X server, played through xdotool.
# Each test sources this file. The environment comes from CMakeLists.txt:
#   GRAVEMOOR_BIN         folder with the game and the data files it reads
#   XPROBE                the helper built from xprobe.c
#   GRAVEMOOR_GAME_ENV_*  variables for the game only (GRAVEMOOR_GAME_ENV_LD_PRELOAD=x
#                         runs it with LD_PRELOAD=x), so the sanitizer runtime and its
#                         preloads never reach xdotool or ImageMagick
# Screenshots and the game's output stay in the working directory for a look afterwards.

set -euo pipefail

: "${GRAVEMOOR_BIN:?folder of the game}" "${XPROBE:?the xprobe helper}"

gameCaption="Gravemoor: The Haunted House - a mini-golf hole by the Gravemoor developers"
welcomeCaption="Gravemoor: The Haunted House"

testStart=$SECONDS
gamePid=
xvfbPid=
inputPid=
gameWindow=

rm -f ./*.png game.out game.err xvfb.log xvfb.display input.fifo xdotool.log meter.log

log() { echo "[$((SECONDS - testStart))s] $*" >&2; }

fail() {
    log "FAIL: $*"
    for f in game.out game.err; do
        [ -s "$f" ] && { echo "--- $f:" >&2; tail -c 2000 "$f" >&2; echo >&2; }
    done
    exit 1
}

# Process ids whose parent is $1 (from /proc: procps may not be installed).
ChildrenOf() {
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        # read, not $(<...): under set -e a process gone meanwhile would end the script.
        { read -r line <"$stat"; } 2>/dev/null || continue
        # pid (name) state ppid ...: the name may hold blanks, so cut after its bracket.
        read -r -a fields <<<"${line##*) }"
        [ "${fields[1]}" = "$1" ] && echo "${line%% *}"
    done
    return 0
}

Cleanup() {
    set +e
    [ -n "$inputPid" ] && { exec 9>&-; kill "$inputPid" 2>/dev/null; }
    if [ -n "$gamePid" ] && kill -0 "$gamePid" 2>/dev/null; then
        # The game is the child of timeout; a process blocked in a box ignores SIGTERM.
        for child in $(ChildrenOf "$gamePid"); do kill -KILL "$child" 2>/dev/null; done
        kill -KILL "$gamePid" 2>/dev/null
    fi
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null
    wait 2>/dev/null
    rm -f input.fifo
}
trap Cleanup EXIT

# A private server on a display number it picks itself, so tests run side by side.
StartXvfb() {
    rm -f xvfb.display
    # Under timeout too: should this script be killed outright, the server still goes.
    timeout 900 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>xvfb.display \
        >xvfb.log 2>&1 &
    xvfbPid=$!
    local deadline=$((SECONDS + 15))
    until grep -q '^[0-9]' xvfb.display 2>/dev/null; do
        kill -0 "$xvfbPid" 2>/dev/null || { cat xvfb.log >&2; fail "Xvfb did not start"; }
        [ $SECONDS -lt $deadline ] || fail "Xvfb gave no display number"
        sleep 0.05
    done
    DISPLAY=":$(head -n1 xvfb.display)"
    export DISPLAY
    log "Xvfb on $DISPLAY"
}

# StartGame [ENV ARGS...]: the game in its data folder, its output in game.out and
# game.err; the arguments go to env first (-u DISPLAY, DISPLAY=:9 ...). timeout -k makes
# sure a box that nobody dismisses cannot hang the run.
StartGame() {
    local gameEnv=(SDL_AUDIODRIVER=dummy) name out=$PWD
    for name in $(compgen -v GRAVEMOOR_GAME_ENV_ || true); do
        gameEnv+=("${name#GRAVEMOOR_GAME_ENV_}=${!name}")
    done
    (cd "$GRAVEMOOR_BIN" &&
        exec timeout -k 5 "${GAME_TIME_LIMIT:-240}" env "$@" "${gameEnv[@]}" ./gravemoor) \
        >"$out/game.out" 2>"$out/game.err" &
    gamePid=$!
}

# WaitExit SECONDS: waits for the game to end and sets gameStatus.
WaitExit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$gamePid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game is still running after $1 s"
        sleep 0.1
    done
    gameStatus=0
    wait "$gamePid" || gameStatus=$?
    gamePid=
}

# Id of the top-level window whose caption is exactly $1 (empty if none). Message boxes
# carry no WM_CLASS or pid, so they are found by caption in the window tree.
FindWindow() {
    xwininfo -root -tree 2>/dev/null |
        awk -v want="\"$1\":" 'index($0, want) { print $1; exit }'
}

# WaitWindow CAPTION SECONDS: prints the window's id once it exists.
WaitWindow() {
    local deadline=$((SECONDS + $2)) id
    while :; do
        id=$(FindWindow "$1")
        [ -n "$id" ] && { echo "$id"; return; }
        [ -n "$gamePid" ] && ! kill -0 "$gamePid" 2>/dev/null && fail "the game ended while waiting for \"$1\""
        [ $SECONDS -lt $deadline ] || fail "no window \"$1\" within $2 s"
        sleep 0.1
    done
}

# The caption of window $1, empty once it is gone.
WindowName() {
    [ -n "$1" ] || return 0 # xwininfo without an id waits for a click
    xwininfo -id "$1" 2>/dev/null | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p'
}

# WaitGone ID CAPTION SECONDS: waits until the window is gone. Each box is an X
# client of its own, and the next box can be given the same id at once: by
# then the id has another caption, and the window waited for is gone.
WaitGone() {
    local deadline=$((SECONDS + $3))
    while [ -n "$2" ] && [ "$(WindowName "$1")" = "$2" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 (\"$2\") still there after $3 s"
        sleep 0.05
    done
}

# Presses the box's OK button and waits for the box to go. Without a window manager
# the key must be sent to the box itself.
DismissBox() {
    local caption
    caption=$(WindowName "$1")
    [ -n "$caption" ] || fail "no box $1 to dismiss"
    xdotool key --window "$1" Return
    WaitGone "$1" "$caption" 10
}

# Size and position of a window: sets winW, winH, winX, winY.
Geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "no window $1"
    winW=$(awk '/^  Width:/ { print $2 }' <<<"$info")
    winH=$(awk '/^  Height:/ { print $2 }' <<<"$info")
    winX=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    winY=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
}

# The usual opening: server, game, welcome box dismissed, game window in gameWindow.
StartAndGreet() {
    StartXvfb
    StartGame "$@"
    local box
    box=$(WaitWindow "$welcomeCaption" 60)
    log "welcome box $box"
    gameWindow=$(WaitWindow "$gameCaption" 10)
    DismissBox "$box"
    Geometry "$gameWindow"
    log "game window $gameWindow: ${winW}x${winH}+${winX}+${winY}"
    # Keys go where the pointer is (no window manager, focus follows the pointer).
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    WaitFirstFrame
}

# The first frame comes once the welcome box is gone; at rest, frames then repeat.
WaitFirstFrame() {
    "$XPROBE" wait-frame "$gameWindow" 20000 || fail "no frame drawn in the game window"
    "$XPROBE" wait-still "$gameWindow" 300 20000 || fail "the game window never settled"
}

# A low-latency input channel: one xdotool reading commands from a pipe, so a command
# is sent within a millisecond instead of the ~40 ms an xdotool start costs.
StartInput() {
    mkfifo input.fifo
    xdotool - <input.fifo >xdotool.log 2>&1 &
    inputPid=$!
    exec 9>input.fifo
}
Send() { printf '%s\n' "$*" >&9; }

# Closes the game window the way a window manager would.
CloseGame() { "$XPROBE" close "$gameWindow" || fail "cannot send the close request"; }

# QuitAndExpectStatus STATUS: close, the "You Quit: " box, dismiss, the exit status.
QuitAndExpectStatus() {
    CloseGame
    local box
    box=$(WaitWindow "You Quit: " 20)
    Shot quit-box
    DismissBox "$box"
    WaitExit 30
    [ "$gameStatus" -eq "$1" ] || fail "exit status $gameStatus after quitting, expected $1"
    CheckNoSanitizerReport
}

CheckNoSanitizerReport() {
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' game.err; then
        fail "sanitizer report from the game"
    fi
}

# Shot NAME: the whole screen in NAME.png; WindowShot NAME: the game window only.
Shot() { import -window root "$1.png"; }
WindowShot() {
    Geometry "$gameWindow"
    import -window root -crop "${winW}x${winH}+${winX}+${winY}" +repage "$1.png"
}

# CountPixels PNG CONDITION [WxH+X+Y]: pixels of the image (or of the crop) for which
# the awk CONDITION holds; it sees r, g, b and the pixel's x, y in the image or crop.
CountPixels() {
    local crop=() width
    if [ $# -ge 3 ]; then
        crop=(-crop "$3" +repage)
        width=${3%%x*}
    else
        width=$(identify -format %w "$1")
    fi
    convert "$1" "${crop[@]}" -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk -v w="$width" "{ r = \$1; g = \$2; b = \$3; x = (NR - 1) % w; y = int((NR - 1) / w)
                              if ($2) n++ } END { print n + 0 }"
}

# Pixels that differ between two pictures of the same size.
DiffPixels() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }' || true; }

# shellcheck disable=SC2034 # used by the tests that source this file
# Grey and silver like the club's shaft and head, neither the white of the ball nor the
# dark grey of the house, and outside the power meter (whose frame is grey too) in the
# lower left of a 400 x 400 window.
clubLike='(r - g < 25 && g - r < 25 && g - b < 25 && b - g < 25 && r >= 90 && r <= 235 &&
           !(x < 35 && y >= 325))'
greenLike='(g > r + 40 && g > b + 40)'

# Codes the game wrote for key-downs so far.
Output() { cat game.out; }

NowMs() { echo $(($(date +%s%N) / 1000000)); }

# WaitOutput TEXT MILLISECONDS: waits until the game's whole output is TEXT.
WaitOutput() {
    local deadline=$(($(NowMs) + $2))
    until [ "$(Output)" = "$1" ]; do
        [ "$(NowMs)" -lt $deadline ] || fail "output \"$(Output)\" is not \"$1\" after $2 ms"
        sleep 0.01
    done
}

# Program tests: the real game in a private X server, played through xdotool.
# Each program test and window-manager row sources this file, which brings the shell
# test kit (tests/lib/kit.sh) and what only this tier does: the greeting, input, the
# probe's pixel waits and picture counts, the end every game must come to. The
# environment comes from CMakeLists.txt:
#   GRAVEMOOR_BIN       folder with the game and the data files it reads
#   XPROBE              the helper built from xprobe.c
#   CLOCK_BACK          the preload built from clock_back.c, which sets the counter back
#   SPAWN_SIGNAL        the helper built from spawn_signal.c, which signals a program it starts
#   MUTE_SOCKET         the helper built from mute_socket.c, a server that never answers
#   GRAVEMOOR_ICON_DIR  the build's icons (<size>/apps/gravemoor.png)
#   GRAVEMOOR_SOURCE    the source tree; GRAVEMOOR_DATA_LIST, the build's list of data files
#   GRAVEMOOR_PRELOAD   what the game preloads in the sanitizer tree (see the kit)
# Screenshots and the game's output stay in the working directory for a look afterwards,
# until the script's next run (FreshRun).

# shellcheck source=../lib/kit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/kit.sh"

: "${GRAVEMOOR_BIN:?folder of the game}" "${XPROBE:?the xprobe helper}"

inputPid=
gameWindow=

# FreshRun [FILE]...: what an earlier run left in the working directory goes, so that
# what is there afterwards is this run's: the pictures, the game's output, the server's
# files, the input pipe (StartInput makes it anew), the logs, and the FILEs named. Each
# script calls it once it has sourced this file, which itself changes nothing.
FreshRun() {
    rm -f ./*.png ./*.ppm ./*.pam game.out game.err xvfb.log xvfb.display input.fifo \
        xdotool.log meter.log "$@"
}

# StartRow TIER [FILE]...: a table's row, once the kit's RowAsked has found it: the log
# names TIER and the row, FreshRun (with the FILEs), and the row is said with the game
# it plays.
StartRow() {
    kitName="$1 $rowName"
    shift
    FreshRun "$@"
    log "row $rowName: $rowWhat (the game in $GRAVEMOOR_BIN)"
}

# StartGame [Launch's options and assignments]: the game from its data folder.
StartGame() { Launch -C "$GRAVEMOOR_BIN" -t "${GAME_TIME_LIMIT:-240}" "$@" ./gravemoor; }

# WaitWelcome [SECONDS]: the welcome box in welcomeBox, the game window in gameWindow and
# the program in game.
WaitWelcome() {
    WaitWindow "$welcomeCaption" "${1:-60}"
    welcomeBox=$window
    log "welcome box $welcomeBox"
    WaitWindow "$gameCaption" 10
    gameWindow=$window
    GamePid
}

# Greet: the welcome box dismissed, the pointer in the game window, the first frame drawn.
Greet() {
    DismissBox "$welcomeBox"
    Geometry "$gameWindow"
    log "game window $gameWindow: ${winW}x${winH}+${winX}+${winY}"
    # The keys go to the game window, which has the focus; the pointer is there for the mouse.
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    WaitFirstFrame
}

# StartGreeted [StartGame's arguments]: the game started, its pid in game, the welcome
# box dismissed and the first frame drawn.
StartGreeted() {
    StartGame "$@"
    WaitWelcome
    Greet
}

# The usual opening: server, game, welcome box dismissed, first frame drawn.
StartAndGreet() {
    StartXvfb
    StartGreeted "$@"
}

# Ends STATUS [CHECK...]: the game ends with that status, with no X error, nothing left
# running in its group and none of its windows left (NoWindowsLeft, the tier's own).
# Every script ends its games so. Ended is the same less the windows, for a game that
# had no X server to leave one on.
Ends() {
    Ended "$@"
    NoWindowsLeft
}
Ended() {
    ExpectEnd "$@"
    LeftNothing
}

# LeftNothing: no X error on the game's standard error, nothing left running in its group.
LeftNothing() {
    ! grep -sq 'X Error' game.err || fail "an X error: $(grep -A2 'X Error' game.err)"
    local left
    left=$(GroupMembers "$gameGroup")
    [ -z "$left" ] || fail "left running in the game's group: $left"
}

# NoWindowsLeft: on a bare server, the root has no window left at all. A tier whose
# server keeps windows of its own (a window manager's) defines its own before it
# sources this file.
declare -F NoWindowsLeft >/dev/null ||
    NoWindowsLeft() {
        xwininfo -root -children | grep -q '^ *0 children' ||
            fail "windows left: $(xwininfo -root -children | grep '^ *0x')"
    }

# Quits STATUS: close, the end box once (a picture of the screen with it, quit-box.png),
# dismissed, and Ends with the status.
Quits() {
    CloseGame
    WaitWindow "$quitCaption" 20
    Shot quit-box
    DismissBox "$window"
    Ends "$1"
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
    AtExit 'exec 9>&-; kill "$inputPid" 2>/dev/null; rm -f input.fifo'
}
Send() { printf '%s\n' "$*" >&9; }

# StartMute unix PATH | tcp FIRST LAST: a socket that takes every connection and never
# answers (mute_socket), until the script ends; muteAt becomes where it listens, the path
# or the port.
StartMute() {
    : "${MUTE_SOCKET:?the mute socket helper}"
    rm -f mute.out
    # Its standard input: it ends when the script closes it, or ends.
    exec 8> >(timeout "$xvfbLimit" "$MUTE_SOCKET" "$@" >mute.out)
    AtExit 'exec 8>&-'
    local deadline=$((SECONDS + 10))
    until muteAt=$(head -n 1 mute.out 2>/dev/null) && [ -n "$muteAt" ]; do
        [ $SECONDS -lt $deadline ] || fail "the mute socket did not listen ($*)"
        sleep 0.05
    done
}

# FogKeys: F brings the fog and G lifts it, each changing the picture: the keys were
# taken and frames run.
FogKeys() {
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "F brought no fog"
    "$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "G did not lift the fog"
}

# NoLeakCheck: the assignment that turns the sanitizer's leak check off for the game,
# for a row where it cannot work: it needs a thread of its own (a row may take them
# away) and cannot run under ptrace.
NoLeakCheck() { echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; }

# Closes the game window the way a window manager would. The probe returns once the
# X server has the request (XSync), so what is done next comes to the game after it.
CloseGame() { "$XPROBE" close "$gameWindow" || fail "cannot send the close request"; }

# ExpectEnd STATUS [CHECK...]: the game ends (WaitExit's checks) within endWithin seconds
# (30 unless set) with that status and no sanitizer report.
ExpectEnd() {
    local status=$1
    shift
    WaitExit "${endWithin:-30}" "$@"
    [ "$gameStatus" -eq "$status" ] || fail "exit status $gameStatus, expected $status"
    CheckNoSanitizerReport
}

CheckNoSanitizerReport() {
    if grep -sqE 'ERROR: (Address|Leak)Sanitizer|runtime error:' game.err; then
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
# A picture it cannot read prints no count at all, so that no check takes it for 0.
CountPixels() {
    local crop=() width count
    if [ $# -ge 3 ]; then
        crop=(-crop "$3" +repage)
        width=${3%%x*}
    else
        width=$(identify -format %w "$1") || return 1
    fi
    count=$(convert "$1" "${crop[@]}" -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk -v w="$width" "{ r = \$1; g = \$2; b = \$3; x = (NR - 1) % w; y = int((NR - 1) / w)
                              if ($2) n++ } END { print n + 0 }") || return 1
    echo "$count"
}

# DiffPixels A B: diffPixels becomes the count of pixels that differ between the two
# pictures, every channel, alpha too. Pictures of other sizes, a file that cannot be read,
# anything but a count fails the script: no answer is not 0 different. It sets a variable
# rather than printing, so that the failure ends the script and not a subshell.
DiffPixels() {
    local out status=0 sizes
    diffPixels=
    # compare itself counts the pixels of a smaller picture's missing part, or not
    sizes=$(identify -format '%wx%h\n' "$1" "$2" 2>&1) || fail "cannot read $1 or $2: $sizes"
    [ "$(sort -u <<<"$sizes" | wc -l)" -eq 1 ] || fail "$1 and $2 differ in size: $(paste -sd ' ' <<<"$sizes")"
    out=$(compare -metric AE "$1" "$2" null: 2>&1) || status=$?
    # 0 the same, 1 different, with the count alone; anything else is no answer
    if [ "$status" -gt 1 ] || ! [[ $out =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]]; then
        fail "cannot compare $1 with $2: $out (compare's status $status)"
    fi
    # shellcheck disable=SC2034 # the caller's
    diffPixels=$(awk '{ print int($1) }' <<<"$out")
}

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

# WaitOutput TEXT MILLISECONDS [WHAT]: waits until the game's whole output is TEXT;
# WHAT, if given, says what did not reach the game.
WaitOutput() {
    local deadline=$(($(NowMs) + $2))
    until [ "$(Output)" = "$1" ]; do
        [ "$(NowMs)" -lt $deadline ] ||
            fail "${3:+$3 did not reach the game: }output \"$(Output)\" is not \"$1\" after $2 ms"
        sleep 0.01
    done
}

# TypeAnswersBoxes PAUSE: keys typed to whatever has the keyboard, each PAUSE seconds
# after its box is up, answer the boxes, and the next key after each reaches the game:
# with the welcome box up, Return closes it, F reaches the game, F1 brings help, Escape
# closes it, G reaches the game, a close brings the end box, space closes it; Ends 0.
TypeAnswersBoxes() {
    sleep "$1"
    xdotool key Return
    WaitGone "$welcomeBox" "$welcomeCaption" 10
    WaitFirstFrame
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "the key after the welcome box did not reach the game"
    xdotool key F1
    WaitWindow "$helpCaption" 10
    sleep "$1"
    xdotool key Escape
    WaitGone "$window" "$helpCaption" 10
    "$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "the key after the help box did not reach the game"
    CloseGame
    WaitWindow "$quitCaption" 20
    sleep "$1"
    xdotool key space
    Ends 0
}

# KeepsFrameUnderEndBox: the game greeted, F1 brings the help box, a close is sent and the
# box answered. The end box comes, and outside the help box's former place (its frame
# too, where a window manager drew one) and the windows stacked over the game's (the end
# box), the game window shows the frame it showed before, pixel for pixel.
KeepsFrameUnderEndBox() {
    "$XPROBE" save "$gameWindow" before-help.ppm || fail "cannot read the game window"
    xdotool key F1
    WaitWindow "$helpCaption" 10
    local help=$window gameX gameY l=0 r=0 t=0 b=0 extents
    Geometry "$gameWindow"
    gameX=$winX gameY=$winY
    Geometry "$help"
    extents=$(xprop -id "$help" _NET_FRAME_EXTENTS | sed -n 's/^.*= //p' | tr -d ,)
    [ -z "$extents" ] || read -r l r t b <<<"$extents"
    local area=("$((winX - l - gameX))" "$((winY - t - gameY))" "$((winW + l + r))" "$((winH + t + b))")
    log "the help box's place in the game window: ${area[*]}"
    CloseGame
    xdotool key --window "$help" Return
    WaitWindow "$quitCaption" 20
    local box=$window
    "$XPROBE" wait-same-outside "$gameWindow" before-help.ppm 5000 "${area[@]}" || {
        Shot under-end-box
        fail "outside the help box's place the game window no longer shows its last frame"
    }
    Shot under-end-box
    DismissBox "$box"
}

#!/usr/bin/env bash
# What a desktop throws at the game: special data files, closed and broken standard
# streams, a second close, signals in the main loop and in boxes, the right button let
# go outside the window, a GL that cannot be made, a huge resize; the real desktop's
# icon, box owner, window destroyed, scale, visual and screens of few colours; the window
# taken away and given back, and nothing drawn at rest; F1 pressed again, a full disk
# under the shader cache, no fork or thread to be had, a clock set back, no descriptor.
#
# usage: desktop_faults.sh ROW | --list
#
# One row a run, in an X server of its own (ctest runs each as
# program.desktop_faults.ROW). Each row says how it is done and what must come of it
# (the exit status, the boxes or the words on standard error), and then that nothing
# of the game is left running: no process of its process group, no window on the
# server. A new row is a function below and a line in the table at the end.
# GRAVEMOOR_GAME_DIR, when set, is the folder of another build's game to play the rows
# against.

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

# A close while the help box is up: it ends the game once the box goes, before the
# game repaints the part of its window the box left, and that part must not go on
# showing the box under the end box (it is painted black, the window's background,
# when no frame can be).
CloseInHelpBox() {
    StartGreeted
    xdotool key F1
    WaitWindow "$helpCaption" 10
    local help=$window hx hy hw hh gameX gameY
    Geometry "$gameWindow"
    gameX=$winX gameY=$winY
    Geometry "$help"
    hx=$((winX - gameX)) hy=$((winY - gameY)) hw=$winW hh=$winH
    CloseGame
    xdotool key --window "$help" Return
    WaitWindow "$quitCaption" 20
    local box=$window bx by bw bh deadline=$((SECONDS + 5)) left
    Geometry "$box"
    bx=$((winX - gameX)) by=$((winY - gameY)) bw=$winW bh=$winH
    # Panel-grey pixels where the help box was and the end box is not.
    local remnant="(r == 56 && g == 54 && b == 53 && x >= $hx && x < $((hx + hw)) &&
                    y >= $hy && y < $((hy + hh)) &&
                    !(x >= $bx && x < $((bx + bw)) && y >= $by && y < $((by + bh))))"
    until WindowShot under-end-box && left=$(CountPixels under-end-box.png "$remnant") &&
        [ "$left" -eq 0 ]; do
        [ $SECONDS -lt $deadline ] || fail "$left pixels of the help box still show under the end box"
        sleep 0.1
    done
    DismissBox "$box"
    Ends 0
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

# A GL that cannot be made: the game's own set-up failure, not an X error, and standard
# error says why.
GlCannotBeMade() {
    StartGame "$1"
    Dismiss "$errorCaption" 60
    Dismiss "$welcomeCaption" 10
    Dismiss "$quitCaption" 10
    Ends 1
    grep -q '^gravemoor: the scene cannot be set up: .' game.err ||
        fail "standard error does not say why the scene cannot be set up"
}

# A resize past what the renderer can draw into is held at the cap.
HugeResize() {
    StartGreeted
    xdotool windowsize "$gameWindow" 40000 300
    WaitSize "$gameWindow" - 300 20
    log "asked for 40000 x 300, got ${winW} x ${winH}"
    [ "$winW" -eq 16384 ] || fail "the window is $winW wide, not held at 16384"
    xdotool windowsize "$gameWindow" 400 400
    # Read back only once it is whole on the screen again.
    WaitSize "$gameWindow" 400 - 20
    "$XPROBE" wait-frame "$gameWindow" 20000 || fail "no frame drawn after the resize"
    Quits 0
}

# --- The real desktop

# The window's icon holds every size a desktop asks for, each the build's picture.
WindowIcon() {
    StartGreeted
    local sizes size
    sizes=$("$XPROBE" icon "$gameWindow") || fail "no _NET_WM_ICON on the game window"
    log "_NET_WM_ICON: $(paste -sd ' ' <<<"$sizes")"
    for size in 16 32 48; do
        grep -qx "${size}x$size" <<<"$sizes" || fail "no $size px image in _NET_WM_ICON"
        "$XPROBE" icon "$gameWindow" "$size" >"icon-$size.pam"
        SamePicture "icon-$size.pam" "$GRAVEMOOR_ICON_DIR/${size}x$size/apps/gravemoor.png" ||
            fail "the $size px icon is not the build's"
    done
    Quits 0
}

# The help box is the game's own: transient for its window, of its class and process, a
# dialog. While it is up the game window answers a ping, and a part of it uncovered shows
# the last frame again.
BoxOwner() {
    StartGreeted
    xdotool key F1
    WaitWindow "$helpCaption" 10
    local box=$window props owner missing=()
    props=$(xprop -id "$box" WM_TRANSIENT_FOR WM_CLASS _NET_WM_PID _NET_WM_WINDOW_TYPE)
    log "help box $box: $(paste -sd ';' <<<"$props")"
    owner=$(sed -n 's/^WM_TRANSIENT_FOR(WINDOW): window id # //p' <<<"$props")
    [[ -n $owner && $((owner)) -eq $((gameWindow)) ]] || missing+=("WM_TRANSIENT_FOR $gameWindow")
    grep -qx 'WM_CLASS(STRING) = "gravemoor", .*' <<<"$props" || missing+=('WM_CLASS "gravemoor"')
    grep -qx "_NET_WM_PID(CARDINAL) = $game" <<<"$props" || missing+=("_NET_WM_PID $game")
    grep -qx '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$props" ||
        missing+=(_NET_WM_WINDOW_TYPE_DIALOG)
    [ ${#missing[@]} -eq 0 ] || fail "the help box lacks: ${missing[*]}"
    "$XPROBE" ping "$gameWindow" 3000 || fail "the game window answered no ping while the box was up"
    "$XPROBE" save "$gameWindow" before-cover.ppm || fail "cannot read the game window"
    "$XPROBE" cover "$gameWindow" 200 || fail "cannot cover the game window"
    "$XPROBE" wait-same "$gameWindow" before-cover.ppm 5000 || {
        Shot uncovered-in-box
        fail "uncovered while the box was up, the game window did not show its last frame again"
    }
    DismissBox "$box"
    Quits 0
}

# Another program destroys the game window: the game ends as on a close, with no window
# left to show the end box in.
WindowDestroyed() {
    StartGreeted
    "$XPROBE" destroy "$gameWindow" || fail "cannot destroy the game window"
    Ends 0
    EndText 0
}

# Xft.dpi 192 on the root: a desktop scaled twice. The window and the picture twice as
# large, the box's text in the 24-pixel font. The game window at (200, 200) reaches 1000.
Dpi192() {
    Screen 1280x1024x24
    printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge || fail "xrdb did not take Xft.dpi"
    StartGame
    WaitWelcome
    Geometry "$gameWindow"
    [ "${winW}x$winH" = 800x800 ] || fail "the game window is ${winW}x$winH at 192 dpi, not 800x800"
    BoxReads "$welcomeBox" welcome-box 3 24
    Greet
    WindowShot dpi-192
    # The course's right edge, beyond anything a picture of 400 x 400 would cover.
    [ "$(CountPixels dpi-192.png "$greenLike" 200x250+600+200)" -ge 1000 ] ||
        fail "the picture does not fill the window: no green in its right part"
    Quits 0
}

# GL would take a DirectColor visual, whose window a window manager that does not
# composite draws black.
TrueColour() {
    StartGreeted
    local class
    class=$(xwininfo -id "$gameWindow" | sed -n 's/^  Visual Class: //p')
    [ "$class" = TrueColor ] || fail "the game window's visual is $class, not TrueColor"
    Quits 0
}

# A screen of DEPTH bits: the boxes are readable. With 8 bits the GL may not be made,
# and then the "Error" box comes first.
FewColours() {
    Screen "1024x768x$1"
    StartGame
    local deadline=$((SECONDS + 60)) error=
    until WaitWelcomeOrError; do
        [ $SECONDS -lt $deadline ] || fail "neither the welcome box nor the \"Error\" box within 60 s"
        sleep 0.05
    done
    if [ -n "$error" ]; then
        log "the GL was not made: $(grep -m1 'cannot be set up' game.err || true)"
        BoxReads "$error" error-box 1 13
        DismissBox "$error"
    fi
    WaitWelcome 10
    BoxReads "$welcomeBox" welcome-box 3 13
    if [ -n "$error" ]; then
        DismissBox "$welcomeBox"
        Dismiss "$quitCaption" 10
        Ends 1
    else
        Greet
        Quits 0
    fi
}

# --- Nothing drawn twice

# The window taken away and given back (HOW: covered, unmapped, resized) shows its
# picture again.
DrawnAgain() {
    StartGreeted
    "$XPROBE" save "$gameWindow" before.ppm || fail "cannot read the game window"
    case $1 in
    covered) "$XPROBE" cover "$gameWindow" 200 || fail "cannot cover the game window" ;;
    unmapped)
        xdotool windowunmap --sync "$gameWindow"
        sleep 0.2 # for some frames
        xdotool windowmap --sync "$gameWindow"
        ;;
    resized)
        xdotool windowsize "$gameWindow" 600 450
        WaitSize "$gameWindow" 600 450 20
        "$XPROBE" wait-frame "$gameWindow" 10000 || fail "no frame drawn at 600 x 450"
        "$XPROBE" wait-still "$gameWindow" 300 10000 || fail "the window never settled at 600 x 450"
        WindowShot resized
        # The course's right edge, outside the window's first 400 x 400.
        [ "$(CountPixels resized.png "$greenLike" 150x150+450+150)" -ge 1000 ] ||
            fail "the picture does not spread over 600 x 450: no green in its right part"
        xdotool windowsize "$gameWindow" 400 400
        WaitSize "$gameWindow" 400 400 20
        ;;
    esac
    "$XPROBE" wait-same "$gameWindow" before.ppm 5000 || {
        WindowShot "after-$1"
        fail "$1 and given back, the game window does not show its picture again"
    }
    Quits 0
}

# At rest the game swaps no frame: a square another client paints into its window stays
# (a swap would draw over it), until a key that changes the picture draws a frame.
AtRestDrawsNothing() {
    StartGreeted
    "$XPROBE" mark "$gameWindow" 2000 || fail "a frame was drawn at rest"
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "F brought no fog"
    "$XPROBE" unmarked "$gameWindow" 5000 || fail "the fog's frame did not draw over the marker"
    Quits 0
}

# --- Faults that still got through

# F1 held through several frames shows help once; let go and pressed again, again.
HelpEveryPress() {
    StartGreeted
    local press key
    for press in 1 2 3 4; do
        xdotool keydown F1
        sleep 0.15 # held for some frames
        xdotool keyup F1
        WaitWindow -r "$helpCaption" 10 || fail "press $press of F1 showed no help box"
        DismissBox "$window"
        # Frames run again (the fog comes or goes) with no second box for the press.
        key=g
        [ $((press % 2)) -eq 0 ] || key=f
        "$XPROBE" change "$gameWindow" 5000 xdotool key $key || fail "no frame after help box $press"
        NoWindow "$helpCaption"
    done
    Quits 0
}

# Typed keys answer each box with no window manager, the pointer over the game and not
# the box: the box takes the keyboard and gives it back to the game when it goes.
KeysAnswerBoxes() {
    StartGame
    WaitWelcome
    Geometry "$gameWindow"
    xdotool mousemove --window "$gameWindow" 20 20
    xdotool key Return
    WaitGone "$welcomeBox" "$welcomeCaption" 10
    WaitFirstFrame
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "the game took no key after the welcome box"
    xdotool key F1
    WaitWindow "$helpCaption" 10
    xdotool key Escape
    WaitGone "$window" "$helpCaption" 10
    "$XPROBE" change "$gameWindow" 5000 xdotool key g || fail "the game took no key after the help box"
    CloseGame
    WaitWindow "$quitCaption" 20
    xdotool key space
    Ends 0
}

# A shader cache folder on a full disk: said once, and the game plays on without the cache
# (Mesa's own would die of SIGBUS, writing its index through a mapping).
FullCacheDisk() {
    local cache=$PWD/cache mounted
    mkdir -p "$cache"
    PrivateMounts
    # Mounted in a namespace of the game's own, so the mount goes with it.
    # shellcheck disable=SC2016 # the inner shell's
    mounted='mount -t tmpfs -o size=64k tmpfs "$XDG_CACHE_HOME" || exit 99
             cat /dev/zero >"$XDG_CACHE_HOME/filler" 2>/dev/null
             exec "$@"'
    StartGame -u MESA_SHADER_CACHE_DIR -u MESA_SHADER_CACHE_DISABLE "XDG_CACHE_HOME=$cache" \
        "${privateMounts[@]}" sh -c "$mounted" sh
    WaitWelcome
    Greet
    [ "$(grep -c "^gravemoor: the shader cache's folder $cache/mesa_shader_cache cannot take a write (" \
        game.err)" -eq 1 ] || fail "standard error does not say once that the cache cannot be written"
    xdotool mousedown 3
    "$XPROBE" wait-power "$gameWindow" 30 10000 || fail "the meter did not rise"
    xdotool mouseup 3
    "$XPROBE" change "$gameWindow" 10000 true || fail "no frame after the stroke"
    Quits 0
}

# SIGTERM during the help box with no fork or thread to be had: the box is the game's
# own and goes, and so does the game. The limit is set on the started game: how many
# threads it starts with varies, so a limit at its start either stops it or leaves a fork.
TermHelpBoxNoFork() {
    OwnUser
    StartGreeted MESA_SHADER_CACHE_DISABLE=true "$(NoLeakCheck)" "${ownUser[@]}"
    "${sameUser[@]}" prlimit --pid "$game" --nproc=1 || fail "cannot take the game's forks away"
    xdotool key F1
    WaitWindow "$helpCaption" 10
    kill -TERM "$game"
    endWithin=5 Ends 143
    EndText 0
}

# llvmpipe asked for 16 threads with 12 tasks to be had never finishes a frame: the
# welcome box still answers, and the signal given ends the game within seconds (the
# watchdog's 2 s).
DriverStuck() {
    OwnUser
    StartGame MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=16 "$(NoLeakCheck)" \
        "${ownUser[@]}" prlimit --nproc=12
    WaitWelcome
    local threads
    threads=$(cat /proc/"$game"/task/*/comm | grep -c '^llvmpipe-' || true)
    log "llvmpipe started $threads threads of 16"
    [ "$threads" -lt 16 ] || fail "llvmpipe has all its threads: the limit did not hold"
    DismissBox "$welcomeBox"
    SendSignal "$1"
    endWithin=5 Ends "$2"
    EndText 0
}

# The counter set back by 30 s (an LD_PRELOAD shim): the frames go on from its new
# reading, so that a close ("close") or SIGTERM ("TERM") still ends the game within
# seconds.
ClockSetBack() {
    local trigger=$PWD/clock-back
    rm -f "$trigger"
    StartGreeted "LD_PRELOAD=$CLOCK_BACK" \
        "CLOCK_BACK_TRIGGER=$trigger"
    touch "$trigger"
    local deadline=$((SECONDS + 10))
    until grep -q '^clock_back: set back by 30 s$' game.err; do
        [ $SECONDS -lt $deadline ] || fail "the counter was not set back"
        sleep 0.05
    done
    if [ "$1" = close ]; then
        CloseGame
        WaitWindow -r "$quitCaption" 5 || fail "no end box within 5 s of a close"
        DismissBox "$window"
        endWithin=5 Ends 0
    else
        kill -TERM "$game"
        endWithin=5 Ends 143
        EndText 0
    fi
}

# Too few file descriptors to reach the server that runs: said as the reason. The game
# has its standard streams and one more (none of what the test runner holds open).
NoDescriptor() {
    # shellcheck disable=SC2016 # the inner shell's
    StartGame bash -c 'for fd in /proc/self/fd/*; do
                           fd=${fd##*/}; [ "$fd" -le 2 ] || eval "exec $fd>&-"
                       done; exec prlimit --nofile=4 "$@"' bash
    Ends 1
    grep -qF "gravemoor: cannot open the display: no file descriptor is free to reach the X server of DISPLAY=$DISPLAY (at most 4 open files)" game.err ||
        fail "standard error does not say that no file descriptor is free"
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

# On a bare server, the root has no window left at all.
NoWindowsLeft() {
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

# EndText STROKES: the end box's words went to standard error instead of a box.
EndText() {
    grep -xF -A1 "$quitCaption" game.err | grep -qx "Number of strokes: $1" ||
        fail "no end text with $1 strokes on standard error"
}

# Screen SCREEN: the row's X server replaced by one with that screen (WxHxDEPTH).
Screen() {
    kill "$xvfbPid"
    wait "$xvfbPid" 2>/dev/null || true
    StartXvfb "$1"
}

# SamePicture A B: the two pictures have the same size and every pixel, alpha and all.
SamePicture() {
    local out status=0
    out=$(compare -metric AE "$1" "$2" null: 2>&1) || status=$?
    [ "$status" -ne 0 ] || return 0
    log "$1 against $2: $out (compare's status $status)"
    return 1
}

# BoxText PNG: what of a box's picture reads as text: "RUNS TALLEST PITCH PIXELS", the
# runs of rows that hold pixels whose brightness stands off the box's background (its
# corner) by 125 of 255 or more (the W3C's rule for readable text), the rows of the
# tallest run, the distance between the tops of the first two, and how many such pixels
# there are.
BoxText() {
    local width
    width=$(identify -format %w "$1")
    convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk -v w="$width" '
            { y = int((NR - 1) / w); l = 0.299 * $1 + 0.587 * $2 + 0.114 * $3 }
            NR == 1 { panel = l }
            l - panel >= 125 || panel - l >= 125 { ink++; text[y] = 1; last = y }
            END {
                for (y = 0; y <= last; y++) {
                    if (!(y in text)) continue
                    if (!((y - 1) in text)) { top[++runs] = y; height = 0 }
                    if (++height > tallest) tallest = height
                }
                print runs + 0, tallest + 0, (runs >= 2 ? top[2] - top[1] : 0), ink + 0
            }'
}

# BoxReads BOX NAME LINES LINE_HEIGHT: the box's picture (NAME.png), once it is drawn,
# reads as LINES lines of text LINE_HEIGHT apart and its OK: a run of text rows each, none
# taller than a line (a button face that stands off the background is no label).
BoxReads() {
    local deadline=$((SECONDS + 10)) text='' last=x runs tallest pitch pixels
    # Drawn: two looks the same, with text in them.
    until [ "$text" = "$last" ] && [ "${text%% *}" != 0 ]; do
        [ $SECONDS -lt $deadline ] || break
        last=$text
        import -window "$1" "$2.png" || fail "cannot take a picture of $2 ($1)"
        text=$(BoxText "$2.png")
    done
    read -r runs tallest pitch pixels <<<"$text"
    log "$2: $runs runs of text rows, the tallest $tallest, the first two $pitch apart, $pixels pixels"
    [ "$runs" -eq $(($3 + 1)) ] || fail "$2 does not read as $3 lines and OK ($runs runs of text rows)"
    [ "$tallest" -le "$4" ] || fail "$2: a run of $tallest text rows, taller than a line"
    [ "$3" -lt 2 ] || [ "$pitch" -eq "$4" ] || fail "$2: its lines are $pitch pixels apart, not $4"
}

# WaitWelcomeOrError: true once the "Error" box (its id then in error) or the welcome box is up.
WaitWelcomeOrError() {
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended before its first box"
    error=$(FindWindow "$errorCaption")
    [ -n "$error" ] || [ -n "$(FindWindow "$welcomeCaption")" ]
}

# OwnUser: ownUser becomes the words that run the game as a user of its own, whose
# process limit (RLIMIT_NPROC, threads included) counts the game's alone and holds: as
# root, who is above the limit, a user id nobody has; else a user namespace. A limit
# goes after these words: one set before a user namespace counts the user's every process.
# sameUser: the words that run a command as the game's user, who may change its limits.
OwnUser() {
    if [ "$(id -u)" -eq 0 ]; then
        local id=$((200000 + ${DISPLAY#:}))
        ownUser=(setpriv --reuid="$id" --regid="$id" --clear-groups)
        sameUser=("${ownUser[@]}")
    elif unshare -r true; then
        ownUser=(unshare -r)
        sameUser=()
    else
        fail "not root, and no user namespace (unshare -r): no process limit for the game alone"
    fi
}

# The sanitizer's leak check needs a thread of its own, which a row that takes them away
# cannot give it.
NoLeakCheck() { echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; }

# PrivateMounts: privateMounts becomes the words that run a command in a mount namespace
# of its own, where it may mount: unshare -m as root, in a user namespace (-rm) otherwise.
# In a chroot, whose root is no mount point, unshare cannot make the mounts private; there
# they are taken as they are when the probe's mount did not come out into this namespace.
PrivateMounts() {
    local try tries=("unshare -rm")
    [ "$(id -u)" -ne 0 ] || tries=("unshare -m" "unshare -m --propagation unchanged" "${tries[@]}")
    for try in "${tries[@]}"; do
        # shellcheck disable=SC2016,SC2086 # the words of the try; $1 is the inner shell's
        $try sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' sh "$PWD" 2>/dev/null || continue
        if mountpoint -q "$PWD"; then
            umount "$PWD"
            continue
        fi
        read -r -a privateMounts <<<"$try"
        return 0
    done
    fail "no mount namespace to mount a tmpfs in (tried ${tries[*]})"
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
close-in-help-box      | CloseInHelpBox              | a close while the help box is up: nothing of it left under the end box, quit 0
close-twice-in-welcome | CloseTwiceInWelcome         | two closes during the welcome box: the end box after it, quit 0
TERM-main-loop         | SignalInMainLoop TERM 143   | SIGTERM in the main loop: 143, end text on standard error
HUP-main-loop          | SignalInMainLoop HUP 129    | SIGHUP in the main loop: 129, end text on standard error
INT-main-loop          | SignalInMainLoop INT 130    | SIGINT to the group in the main loop: 130, end text on standard error
TERM-welcome-box       | TermInWelcomeBox            | SIGTERM during the welcome box: the box goes, 143, its words and the end text on standard error
HUP-help-box           | HupInHelpBox                | SIGHUP during the help box: the box goes, 129, the end text on standard error
INT-end-box            | IntInEndBox                 | SIGINT to the group during the end box: the box goes, 130, its words on standard error
right-release-outside  | RightReleaseOutside         | right button let go outside: the meter swings on; let go inside, one stroke
gl-LIBGL_ALWAYS_INDIRECT | GlCannotBeMade LIBGL_ALWAYS_INDIRECT=1 | "Error" box, welcome box, end box, status 1; why on standard error
gl-LIBGL_DRIVERS_PATH  | GlCannotBeMade LIBGL_DRIVERS_PATH=/nonexistent | "Error" box, welcome box, end box, status 1; why on standard error
huge-resize            | HugeResize                  | resized to 40000 x 300: held at 16384 wide, draws again at 400 x 400, quit 0
icon                   | WindowIcon                  | _NET_WM_ICON holds 16, 32 and 48 px images, each the icon the build made, quit 0
box-owner              | BoxOwner                    | the help box transient for the game window, its class, pid, a dialog; a ping answered and the uncovered window repainted while it is up
window-destroyed       | WindowDestroyed             | another program destroys the game window: status 0, the end text on standard error, no X error
dpi-192                | Dpi192                      | Xft.dpi 192: an 800 x 800 window filled by the picture, the box in the 24-pixel font, quit 0
truecolor              | TrueColour                  | the visual of the game window is TrueColor, quit 0
screen-16              | FewColours 16               | a 16-bit screen: the boxes read as text, quit
screen-8               | FewColours 8                | an 8-bit screen: the boxes ("Error" if the GL cannot be made) read as text, quit
covered-uncovered      | DrawnAgain covered          | covered whole by another window, then uncovered: the picture again, quit 0
unmapped-mapped        | DrawnAgain unmapped         | unmapped, then mapped: the picture again, quit 0
resized                | DrawnAgain resized          | resized to 600 x 450: the picture spread over it; back to 400 x 400: the picture again, quit 0
at-rest-draws-nothing  | AtRestDrawsNothing          | at rest a square painted into the window stays 2 s; F draws the fog over it, quit 0
F1-four-presses        | HelpEveryPress              | F1 held 150 ms, four times: four help boxes, frames between, quit 0
keys-answer-boxes      | KeysAnswerBoxes             | no window manager: Return, Escape and space typed over the game answer the welcome, help and end boxes; keys reach the game between, quit 0
full-cache-disk        | FullCacheDisk               | the shader cache on a full 64 KB tmpfs: said once; frames, a stroke, quit 0 (no SIGBUS)
TERM-help-box-no-fork  | TermHelpBoxNoFork           | SIGTERM during the help box, no fork to be had: 143 within 5 s, the end text on standard error
TERM-driver-stuck      | DriverStuck TERM 143        | llvmpipe short of threads: the welcome box answers; SIGTERM: 143 within 5 s, the end text
INT-driver-stuck       | DriverStuck INT 130         | llvmpipe short of threads: the welcome box answers; SIGINT to the group: 130 within 5 s, the end text
clock-set-back-close   | ClockSetBack close          | the counter set back by 30 s: a close brings the end box within 5 s, quit 0
clock-set-back-TERM    | ClockSetBack TERM           | the counter set back by 30 s: SIGTERM ends it within 5 s with 143, the end text
emfile                 | NoDescriptor                | 4 open files at most: "no file descriptor is free" on standard error, status 1
'

# The table is read before the tier is: naming the rows needs no X server.
# shellcheck source=../lib/kit.sh
source "$(dirname "$0")/../lib/kit.sh"
RowAsked "$@"

# Another build's game, when named.
GRAVEMOOR_BIN=${GRAVEMOOR_GAME_DIR:-${GRAVEMOOR_BIN:-}}
source "$(dirname "$0")/lib.sh"
: "${GRAVEMOOR_DATA_LIST:?list of data files}"
kitName="desktop_faults $1"

log "row $1: $rowWhat"
StartXvfb
RunRow

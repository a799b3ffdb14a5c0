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
        DiffPixels "icon-$size.pam" "$GRAVEMOOR_ICON_DIR/${size}x$size/apps/gravemoor.png"
        [ "$diffPixels" -eq 0 ] || fail "the $size px icon is not the build's: $diffPixels pixels differ"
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

# Xft.dpi DPI on the root of a screen SCREEN: a desktop scaled in quarter steps of 96, or
# not at all for a value that is no dpi. The window SIDE x SIDE (at its place, whole on
# the screen) and filled by the picture, the box's lines PITCH apart (16 at a scale of 1). The
# game window at (100, 100) scaled reaches 500 scaled.
DesktopDpi() {
    local dpi=$1 side=$2 pitch=$3 crop
    Screen "${4:-1024x768x24}"
    printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge || fail "xrdb did not take Xft.dpi"
    StartGame
    WaitWelcome
    Geometry "$gameWindow"
    [ "${winW}x$winH" = "${side}x$side" ] || fail "the game window is ${winW}x$winH at Xft.dpi $dpi, not ${side}x$side"
    BoxReads "$welcomeBox" welcome-box 3 "$pitch"
    Greet
    WindowShot "dpi-$dpi"
    # The course's right edge, beyond anything a picture of the unscaled size would cover
    # once the window is larger.
    crop="$((side / 4))x$((side * 5 / 16))+$((side * 3 / 4))+$((side / 4))"
    [ "$(CountPixels "dpi-$dpi.png" "$greenLike" "$crop")" -ge $((1000 * side * side / 640000)) ] ||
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
        BoxReads "$error" error-box 1 16
        DismissBox "$error"
    fi
    WaitWelcome 10
    BoxReads "$welcomeBox" welcome-box 3 16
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
    # Each key as soon as its box is there.
    TypeAnswersBoxes 0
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

# --- The boxes as a desktop's own

# The end box on a bare server: its caption, the verdict, in a title strip the box draws
# itself, as no window manager draws one.
EndCaptionOnBareServer() {
    StartGreeted
    CloseGame
    WaitWindow "$quitCaption" 20
    BoxReads "$window" end-box 1 16
    DismissBox "$window"
    Ends 0
}

# Xft.dpi DPI on a screen SCREEN (WxHxDEPTH): the help box stands on the screen whole, and
# its text ends short of its right edge. With WRAPPED its long lines have to wrap: more
# runs of text rows than the help text's eleven lines, the caption and OK. The game window
# may not fit such a screen: only the boxes are looked at.
HelpBoxFitsScreen() {
    local dpi=$1 screen=$2 wrapped=${3:-} width height
    Screen "$screen"
    read -r width height <<<"$(cut -dx -f1,2 --output-delimiter=' ' <<<"$screen")"
    printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge || fail "xrdb did not take Xft.dpi"
    StartGame
    WaitWelcome
    DismissBox "$welcomeBox"
    sleep 0.5
    xdotool key F1
    WaitWindow "$helpCaption" 10
    local box=$window right runs text
    sleep 0.5
    Geometry "$box"
    text=$("$XPROBE" box-text "$box" help-box.ppm) || fail "cannot read the help box's picture"
    read -r _ runs _ _ right _ <<<"$text"
    log "the help box: ${winW}x$winH at $winX,$winY; its text ends at column $right; $runs runs of text rows"
    [ "$winX" -ge 0 ] && [ $((winX + winW)) -le "$width" ] && [ "$winY" -ge 0 ] &&
        [ $((winY + winH)) -le "$height" ] || fail "the help box (${winW}x$winH+$winX+$winY) is not on the $width x $height screen whole"
    [ "$right" -lt $((winW - 6)) ] || fail "the help box's text runs to its right edge (column $right of $winW): cut"
    [ -z "$wrapped" ] || [ "$runs" -gt 13 ] || fail "the help box's long lines did not wrap ($runs runs of text rows)"
    DismissBox "$box"
    CloseGame
    Dismiss "$quitCaption" 20
    Ends 0
}

# F1 held for 2 s across a help box closed with the mouse: one box. The box took the
# keyboard, so the game heard F1 let go; auto-repeat goes on once the game has it back.
HelpHeldAcrossBox() {
    StartGreeted
    local start=$SECONDS box deadline
    xdotool keydown F1
    WaitWindow "$helpCaption" 10
    box=$window
    Geometry "$box"
    sleep 0.3
    xdotool mousemove $((winX + winW / 2)) $((winY + winH - 22)) click 1
    WaitGone "$box" "$helpCaption" 5
    deadline=$((start + 3))
    while [ $SECONDS -lt $deadline ]; do
        NoWindow "$helpCaption"
        sleep 0.05
    done
    xdotool keyup F1
    "$XPROBE" change "$gameWindow" 5000 xdotool key f || fail "no frame after the help box"
    NoWindow "$helpCaption"
    Quits 0
}

# A Return pressed the moment each box is viewable (the welcome box, then the help box)
# is the box's: it closes it.
ReturnAsBoxShows() {
    StartGame
    local shown
    shown=$("$XPROBE" key-on-show "$welcomeCaption" Return 60000) || fail "no welcome box"
    WaitGone "$shown" "$welcomeCaption" 5
    WaitWindow "$gameCaption" 10
    gameWindow=$window
    GamePid
    WaitFirstFrame
    "$XPROBE" key-on-show "$helpCaption" Return 10000 >help.id &
    local prober=$!
    sleep 0.2
    xdotool key F1
    wait "$prober" || fail "no help box"
    WaitGone "$(cat help.id)" "$helpCaption" 5
    Quits 0
}

# A close while the help box is up: once the box goes the game's GL has gone, and what
# the box uncovered is erased to black, the window's background; the rest of the window
# keeps the last frame (outside the end box, stacked over it).
CloseInHelpBoxKeepsFrame() {
    StartGreeted
    KeepsFrameUnderEndBox
    Ends 0
}

# Another program takes the help box away (HOW: unmapped, destroyed): the game takes it
# as answered, says its words on standard error, and plays on.
HelpBoxTakenAway() {
    StartGreeted
    xdotool key F1
    WaitWindow "$helpCaption" 10
    local box=$window
    case $1 in
    unmapped) xdotool windowunmap "$box" ;;
    destroyed) "$XPROBE" destroy "$box" || fail "cannot destroy the help box" ;;
    esac
    local deadline=$((SECONDS + 5))
    until grep -q '^Welcome to Veltrane Help!' game.err; do
        [ $SECONDS -lt $deadline ] || fail "the help box's words are not on standard error 5 s after it was $1"
        sleep 0.05
    done
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    FogKeys
    Quits 0
}

# xkill on a box (welcome, help, end) cuts the X connection the box was made on: only the
# box goes, its words come on standard error, and the game goes on to say its strokes.
XkillBox() {
    StartGame
    WaitWelcome
    Geometry "$gameWindow"
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    local box=$welcomeBox
    if [ "$1" = welcome ]; then
        xkill -id "$box" >/dev/null
        WaitFirstFrame
    else
        Greet
        if [ "$1" = help ]; then
            xdotool key F1
        else
            CloseGame
        fi
        WaitWindow "$([ "$1" = help ] && echo "$helpCaption" || echo "$quitCaption")" 20
        box=$window
        xkill -id "$box" >/dev/null
    fi
    if [ "$1" = end ]; then
        Ends 0
        EndText 0
        return
    fi
    FogKeys
    Quits 0
}

# The X server goes (killed) WHERE: in the main loop, or while the welcome, help or end box
# is up. The game ends with status 1 and its number of strokes on standard error.
ServerGone() {
    StartGame
    WaitWelcome
    case $1 in
    welcome) ;;
    help) Greet && xdotool key F1 && WaitWindow "$helpCaption" 10 ;;
    end) Greet && CloseGame && WaitWindow "$quitCaption" 20 ;;
    loop) Greet ;;
    esac
    local server
    server=$(ChildrenOf "$xvfbPid")
    [ -n "$server" ] || fail "no X server under $xvfbPid"
    kill -KILL "$server"
    Ended 1
    EndText 0
}

# No font through Xft (fontconfig given no font folder at all): the boxes are drawn in the
# server's core "fixed" font, and standard error says so once, for every box.
NoXftFont() {
    printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
        "$PWD/fc-cache" >fonts.conf
    StartGame "FONTCONFIG_FILE=$PWD/fonts.conf"
    WaitWelcome
    local text deadline=$((SECONDS + 10))
    until text=$("$XPROBE" box-text "$welcomeBox" welcome-box.ppm) &&
        [ "$(cut -d' ' -f2 <<<"$text")" -ge 4 ]; do
        [ $SECONDS -lt $deadline ] || fail "the welcome box shows no text: $text"
        sleep 0.1
    done
    log "welcome-box in the core font: $text"
    Greet
    xdotool key F1
    Dismiss "$helpCaption" 10
    CloseGame
    Dismiss "$quitCaption" 20
    Ends 0
    [ "$(grep -c '^gravemoor: no font for the message boxes through Xft' game.err)" -eq 1 ] ||
        fail "standard error does not say once that the boxes are drawn in the core font"
}

# --- Nothing a desktop does loses the stroke count or freezes the game

# Standard error a pipe already full, HOW: "nobody" reads it while the game runs, or a
# "slow" reader takes a byte every 10 ms (a pipe frees room a page at a time, 40 s
# for it), or, "blocked", ball.bmp is missing and the game is held saying so as it
# starts, stuck in its write. SIGTERM ends it within 3 s all the same, with 143, and
# the end text comes at most once when the pipe is read to its end afterwards.
TermStderrFull() {
    local reader= start took
    rm -f err.fifo slow.out
    mkfifo err.fifo
    exec 7<>err.fifo
    AtExit 'exec 7>&-'
    # 8192 lines of 8 bytes: the pipe's 64 KiB, so that one more byte waits.
    printf 'filling\n%.0s' $(seq 8192) >&7
    if [ "$1" = blocked ]; then
        DataDir blocked
        rm "$dir/ball.bmp"
        StartGame -C "$dir" -e "$PWD/err.fifo"
        GamePid
        local deadline=$((SECONDS + 60))
        until [[ $(cat "/proc/$game/wchan" 2>/dev/null) == *pipe_write ]]; do
            [ $SECONDS -lt $deadline ] || fail "the game never came to write to its standard error"
            sleep 0.05
        done
    else
        StartGame -e "$PWD/err.fifo"
        WaitWelcome
        Greet
        if [ "$1" = slow ]; then
            (while dd bs=1 count=1 status=none <&7 >>slow.out; do sleep 0.01; done) &
            reader=$!
        fi
    fi
    start=$(NowMs)
    kill -TERM "$game"
    WaitExit 10
    took=$(($(NowMs) - start))
    [ -z "$reader" ] || { kill "$reader" && wait "$reader" 2>/dev/null || true; }
    { cat slow.out 2>/dev/null || true; dd iflag=nonblock bs=64k status=none <&7 || true; } >game.err
    log "ended $took ms after SIGTERM with status $gameStatus; standard error: $(grep -cv '^filling$' game.err || true) lines besides the filling"
    [ "$took" -le 3000 ] || fail "the game took $took ms to end"
    [ "$gameStatus" -eq 143 ] || fail "exit status $gameStatus, expected 143"
    [ "$(grep -c '^Number of strokes: ' game.err || true)" -le 1 ] || fail "the end text came more than once"
    CheckNoSanitizerReport
    LeftNothing
    NoWindowsLeft
}

# SIGNAL MS milliseconds after the game was spawned, long before it has loaded its
# libraries: three times, each an end with 128 + the signal and the end text, not a
# death by the signal.
EarlySignal() {
    local try number got
    number=$(kill -l "$2")
    for try in 1 2 3; do
        Launch -C "$GRAVEMOOR_BIN" -t 60 "$SPAWN_SIGNAL" "$1" "$number" ./gravemoor
        Ends 0
        got=$(cat game.out)
        [ "$got" = "exit $((128 + number))" ] ||
            fail "try $try: the game's end was \"$got\", not \"exit $((128 + number))\""
        EndText 0
    done
}

# Another program destroys the game window while frames are drawn (the camera orbits,
# Left held), or as F1 opens the help box over it ("help"): the game ends as on a
# close, status 0, the end text on standard error and no X error, whatever the frame
# or the box was doing with the window when it went.
DestroyedMidFrame() {
    StartGreeted
    xdotool keydown Left
    "$XPROBE" change "$gameWindow" 5000 true || fail "the camera does not orbit"
    sleep 0.3 # some frames
    [ "${1:-}" != help ] || xdotool key F1
    "$XPROBE" destroy "$gameWindow" || fail "cannot destroy the game window"
    xdotool keyup Left
    Ends 0
    EndText 0
}

# A drag whose source has died passes over the game window: its messages name a window
# that does not exist. The game plays on (the fog keys) and closes with 0.
DeadDragSource() {
    StartGreeted
    "$XPROBE" xdnd "$gameWindow" || fail "cannot send the drag's messages"
    FogKeys
    Quits 0
}

# A ConfigureNotify of WIDTH x HEIGHT sent by another client (not the server's word):
# the window keeps its size and its picture, and the game plays on.
SentSize() {
    StartGreeted
    "$XPROBE" save "$gameWindow" before.ppm || fail "cannot read the game window"
    "$XPROBE" configure "$gameWindow" "$1" "$2" || fail "cannot send the ConfigureNotify"
    sleep 1 # for frames, and for a resize to take
    Geometry "$gameWindow"
    [ "${winW}x$winH" = 400x400 ] || fail "the window is ${winW}x$winH after a sent ${1}x$2"
    "$XPROBE" wait-same "$gameWindow" before.ppm 3000 || {
        WindowShot "after-sent-size"
        fail "after a sent ${1}x$2 the picture is not what it was"
    }
    FogKeys
    Quits 0
}

# KeyReachesPicture WHAT: once the picture is still, F (or G, whichever changes it)
# shows in the picture within a second of being sent: a frame or two, and the start of
# xdotool.
KeyReachesPicture() {
    local key start took
    "$XPROBE" wait-still "$gameWindow" 300 10000 || fail "the picture never settled, $1"
    for key in f g; do
        start=$(NowMs)
        if "$XPROBE" change "$gameWindow" 1000 xdotool key $key; then
            took=$(($(NowMs) - start))
            log "$key reached the picture $took ms after it was sent, $1"
            return 0
        fi
    done
    WindowShot no-key
    fail "neither F nor G reached the picture within a second, $1"
}

# The desktop floods the game's watch: the game window covered and uncovered 100 times
# (xrefresh), or ("root") a property of the root changed as fast as the server can
# for 6 s. During the storm the game answers a ping; after it a key
# reaches the picture in a frame or two, not after hundreds of frames of backlog.
EventStorm() {
    StartGreeted
    if [ "$1" = root ]; then
        "$XPROBE" storm "$gameWindow" 6000 >storm.out &
        local storm=$!
        sleep 2
        "$XPROBE" ping "$gameWindow" 2000 || fail "no ping answered during the storm on the root"
        KeyReachesPicture "during the storm on the root"
        wait "$storm" || fail "the storm did not blow"
        log "$(cat storm.out) property changes on the root in 6 s"
    else
        local cycle
        for cycle in $(seq 100); do xrefresh; done
        KeyReachesPicture "after 100 covers and uncovers"
    fi
    Quits 0
}

# DISPLAY names a server that accepts the connection and never answers (a stalled
# ssh -X tunnel): the game gives up within 10 s, says why, and ends with 1; and SIGTERM
# while it waits ends it at once (well within the watchdog's 2 s) with 143.
MuteDisplay() {
    local number start took
    # The port of a display number from 100 up.
    StartMute tcp 6100 6999
    number=$((muteAt - 6000))
    start=$(NowMs)
    StartGame "DISPLAY=127.0.0.1:$number"
    endWithin=10 Ended 1
    took=$(($(NowMs) - start))
    log "given up after $took ms: $(grep -m1 '^gravemoor: ' game.err || true)"
    grep -qF "gravemoor: cannot open the display: the X server of DISPLAY=127.0.0.1:$number accepts the connection but does not answer" game.err ||
        fail "standard error does not say that the X server does not answer"
    StartGame "DISPLAY=127.0.0.1:$number"
    GamePid
    sleep 1
    start=$(NowMs)
    kill -TERM "$game"
    endWithin=10 Ended 143
    took=$(($(NowMs) - start))
    log "SIGTERM while waiting: ended after $took ms"
    [ "$took" -lt 1000 ] || fail "SIGTERM took $took ms to end the game waiting for the display"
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

# BoxReads BOX NAME LINES PITCH: the box's picture (NAME.ppm), once it is drawn, reads as
# its caption in a title strip of its own (no window manager runs in these rows), LINES
# lines of text PITCH pixels apart (one either way for the rounding of a scaled font), and
# its OK: a run of text rows each, none taller than a line (a button face that stands off
# the background is no label). What reads as text is the probe's box-text.
BoxReads() {
    local deadline=$((SECONDS + 10)) text='' last=x strip runs tallest pixels tops pitch=0
    # Drawn: two looks the same, with text in them.
    until [ "$text" = "$last" ] && [ "$(cut -d' ' -f2 <<<"$text")" != 0 ]; do
        [ $SECONDS -lt $deadline ] || break
        last=$text
        text=$("$XPROBE" box-text "$1" "$2.ppm") || fail "cannot read the picture of $2 ($1)"
    done
    read -r strip runs tallest pixels _ tops <<<"$text"
    read -r -a tops <<<"$tops"
    [ "${#tops[@]}" -lt 3 ] || pitch=$((tops[2] - tops[1]))
    log "$2: a strip of $strip rows, $runs runs of text rows (from rows ${tops[*]}), the tallest $tallest, lines $pitch apart, $pixels pixels"
    [ "$strip" -gt 0 ] && [ "${tops[0]:-$strip}" -lt "$strip" ] ||
        fail "$2 draws no caption of its own: no text in a title strip at its top"
    [ "$runs" -eq $(($3 + 2)) ] || fail "$2 does not read as its caption, $3 lines and OK ($runs runs of text rows)"
    [ "$tallest" -le $(($4 + 1)) ] || fail "$2: a run of $tallest text rows, taller than a line"
    if [ "$3" -ge 2 ] && { [ $((pitch - $4)) -gt 1 ] || [ $(($4 - pitch)) -gt 1 ]; }; then
        fail "$2: its lines are $pitch pixels apart, not $4"
    fi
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

# --- The table: row name | the function with its arguments | what must come of it.
# It is read before the tier is: naming the rows needs no X server.
# shellcheck source=../lib/kit.sh
source "$(dirname "$0")/../lib/kit.sh"
RowAsked "$@" <<'ROWS'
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
dpi-192                | DesktopDpi 192 800 31 1280x1024x24 | Xft.dpi 192: an 800 x 800 window filled by the picture, the box text twice the size, quit 0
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
end-caption-bare       | EndCaptionOnBareServer      | no window manager: the end box draws its caption in a title strip of its own, quit 0
help-box-192-small-screen | HelpBoxFitsScreen 192 1024x768x24 | Xft.dpi 192 on 1024 x 768: the help box on the screen whole, its text short of its edge
help-box-narrow-screen | HelpBoxFitsScreen 96 560x420x24 wrapped | a screen of 560 x 420: the help box on it whole, its long lines wrapped
F1-held-box-clicked    | HelpHeldAcrossBox           | F1 held 3 s, the help box closed with the mouse meanwhile: one help box, quit 0
return-as-box-shows    | ReturnAsBoxShows            | a Return pressed the moment the welcome and the help box are viewable closes each, quit 0
close-in-help-box-frame | CloseInHelpBoxKeepsFrame   | a close while the help box is up: outside the box place the window keeps the last frame, quit 0
help-box-unmapped      | HelpBoxTakenAway unmapped   | another program unmaps the help box: its words on standard error, the game plays on, quit 0
help-box-destroyed     | HelpBoxTakenAway destroyed  | another program destroys the help box: the same, no X error
xkill-welcome-box      | XkillBox welcome            | xkill on the welcome box: its words on standard error, the game plays on, quit 0
xkill-help-box         | XkillBox help               | xkill on the help box: the same
xkill-end-box          | XkillBox end                | xkill on the end box: status 0, the end text on standard error
server-gone-main-loop  | ServerGone loop             | the X server killed in the main loop: status 1, the end text on standard error
server-gone-welcome-box | ServerGone welcome         | the X server killed during the welcome box: the same
server-gone-help-box   | ServerGone help             | the X server killed during the help box: the same
server-gone-end-box    | ServerGone end              | the X server killed during the end box: the same
no-xft-font            | NoXftFont                   | fontconfig without fonts: the boxes in the core "fixed" font, said once, quit 0
dpi-96                 | DesktopDpi 96 400 16        | Xft.dpi 96: a 400 x 400 window, the box lines 16 apart, quit 0
dpi-120                | DesktopDpi 120 500 20       | Xft.dpi 120 (1.25): a 500 x 500 window, lines 20 apart, quit 0
dpi-144                | DesktopDpi 144 600 24       | Xft.dpi 144 (1.5): a 600 x 600 window, lines 24 apart, quit 0
dpi-192-small-screen   | DesktopDpi 192 600 24       | Xft.dpi 192 on 1024 x 768: 1.5, the largest quarter step at which the window opens whole on the screen, quit 0
dpi-288                | DesktopDpi 288 1200 47 2560x1600x24 | Xft.dpi 288 (3): a 1200 x 1200 window, lines 47 apart, quit 0
dpi-0                  | DesktopDpi 0 400 16         | Xft.dpi 0: taken as 96, quit 0
dpi-negative           | DesktopDpi -192 400 16      | Xft.dpi -192: taken as 96, quit 0
dpi-not-a-number       | DesktopDpi 1x2 400 16       | Xft.dpi "1x2": taken as 96, quit 0
dpi-9600               | DesktopDpi 9600 400 16      | Xft.dpi 9600: past any screen, taken as 96; no window larger than the screen, quit 0
dpi-1e9                | DesktopDpi 1000000000 400 16 | Xft.dpi 10^9: the same, and no sanitizer report
TERM-at-1-ms           | EarlySignal 1 TERM          | SIGTERM 1 ms after the game was spawned: 143 and the end text, three times
INT-at-5-ms            | EarlySignal 5 INT           | SIGINT 5 ms after the game was spawned: 130 and the end text, three times
HUP-at-10-ms           | EarlySignal 10 HUP          | SIGHUP 10 ms after the game was spawned: 129 and the end text, three times
destroyed-mid-frame    | DestroyedMidFrame           | another program destroys the game window as the camera orbits: status 0, the end text on standard error, no X error
destroyed-as-help-opens | DestroyedMidFrame help     | another program destroys the game window as F1 opens the help box: status 0, the end text on standard error, no X error
xdnd-dead-source       | DeadDragSource              | XdndEnter, XdndPosition and XdndDrop from a source that does not exist: the game plays on, quit 0
sent-size-20000        | SentSize 20000 20000        | a ConfigureNotify of 20000 x 20000 sent by another client: the size and the picture unchanged, quit 0
sent-size-1            | SentSize 1 1                | a ConfigureNotify of 1 x 1 sent by another client: the size and the picture unchanged, quit 0
covered-100-times      | EventStorm covers           | covered and uncovered 100 times (xrefresh): a key then reaches the picture within a second, quit 0
root-storm             | EventStorm root             | properties of the root window changed by the thousand: a ping answered, a key in the picture within a second, quit 0
mute-display           | MuteDisplay                 | a display that accepts and never answers: given up within 10 s with why, status 1; SIGTERM in the wait: 143 at once
TERM-stderr-full       | TermStderrFull nobody       | standard error a full pipe nobody reads: SIGTERM ends it within 3 s, 143, the end text at most once
TERM-stderr-slow       | TermStderrFull slow         | standard error a full pipe read a byte every 10 ms: SIGTERM ends it within 3 s, 143, the end text at most once
TERM-stderr-blocked    | TermStderrFull blocked      | the game held as it starts, writing to a full standard error: SIGTERM ends it within 3 s, 143, the end text at most once
ROWS

# Another build's game, when named.
GRAVEMOOR_BIN=${GRAVEMOOR_GAME_DIR:-${GRAVEMOOR_BIN:-}}
source "$(dirname "$0")/lib.sh"
: "${GRAVEMOOR_DATA_LIST:?list of data files}"
StartRow desktop_faults
StartXvfb
RunRow

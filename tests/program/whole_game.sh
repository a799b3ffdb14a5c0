#!/usr/bin/env bash
# The hole won with the mouse in two strokes: aim at 160 degrees, through the door
# between x = 1 and 2 to its fixed resting point on the lower green, aim at 120, and into
# the cup. Each turn of the club is checked on screen before the next mouse move, and
# each stroke is let go on what the power meter shows, not after a guessed time.
source "$(dirname "$0")/lib.sh"
FreshRun

# Drag X0 Y X1 X2 ...: the left button down at (X0, Y), then one move to each X, each
# waited for until the club has turned on screen, so that no two moves meet in one frame.
Drag() {
    local y=$2 step=0 x
    xdotool mousemove --window "$gameWindow" "$1" "$y" mousedown 1
    shift 2
    for x in "$@"; do
        step=$((step + 1))
        "$XPROBE" change "$gameWindow" 5000 xdotool mousemove --window "$gameWindow" "$x" "$y" ||
            fail "the club did not turn at move $step of the drag (to x = $x)"
    done
    xdotool mouseup 1
}

# Stroke NAME LOWEST: charge, let go once the meter has risen to 90. The meter goes on
# 95, 100, 100, 95, 90: taken within three frames, the release strikes with 95 or 100,
# and it cannot come too early. The swing then drains the meter by 10 a frame from the
# power struck with.
Stroke() {
    Send "mousedown 3"
    "$XPROBE" wait-power "$gameWindow" 90 10000 2>>meter.log || fail "$1: the power meter did not rise"
    Send "mouseup 3"
    local readings struck
    readings=$("$XPROBE" meter "$gameWindow" 1000)
    struck=$(awk '{ for (i = 2; i <= NF; i++) if ($i == $(i - 1) - 10) { print $(i - 1); exit } }' \
        <<<"$readings")
    log "$1: meter after the release: $readings; struck with ${struck:-?}"
    # A reading missed under load leaves it unknown; then the outcome decides.
    [ -z "$struck" ] || [ "$struck" -ge "$2" ] || fail "$1: struck with $struck, needs $2 or more"
}

WaitRest() {
    "$XPROBE" wait-still "$gameWindow" 1500 60000 || fail "$1: the ball never came to rest"
}

StartAndGreet
StartInput

# 90 + 14 x 5 = 160 degrees: the mouse x only has to grow between frames.
Drag 100 200 $(seq 110 10 240)
WindowShot aimed-160
Stroke "first stroke" 80
WaitRest "first stroke"
WindowShot lower-green

# 160 - 8 x 5 = 120 degrees: the x must fall below the drag's last one, 240.
Drag 240 200 $(seq 230 -10 160)
WindowShot aimed-120
Stroke "second stroke" 95
won=0
WaitWindow -r "$winCaption" 30 || won=$?
WindowShot end
[ "$won" -eq 0 ] || fail "no \"$winCaption\" box after the second stroke (see lower-green.png, end.png)"
Shot win-box
DismissBox "$window"
Ends 0
[ ! -s game.out ] || fail "key codes \"$(Output)\" written, but no key was pressed"
log "ok"

#!/usr/bin/env bash
# Start and quit: the welcome box, the window and its picture, key codes on standard
# output, the close request, the "You Quit: " box and the exit status.
source "$(dirname "$0")/lib.sh"
FreshRun

StartXvfb
StartGame
WaitWelcome
Shot welcome
# No frame runs while the player is being greeted.
WindowShot before-greeting
[ "$(CountPixels before-greeting.png "$greenLike")" -eq 0 ] || fail "a frame was drawn behind the welcome box"
DismissBox "$welcomeBox"

Geometry "$gameWindow"
log "game window ${winW}x${winH}+${winX}+${winY}"
Within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
Within "$winW" 390 410 && Within "$winH" 390 410 || fail "window is ${winW}x${winH}, expected about 400x400"
Within "$winX" 95 110 && Within "$winY" 95 130 || fail "window at ($winX, $winY), expected about (100, 100)"

xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
WaitFirstFrame
WindowShot start
area=$((winW * winH))
green=$(CountPixels start.png "$greenLike")
log "start view: $green green pixels of $area"
[ "$green" -gt $((area / 20)) ] || fail "the course is not drawn ($green green pixels)"
# The power meter's frame in the lower left: translucent white over the black night.
frame=$(CountPixels start.png '(r > 120 && r == g && g == b)' \
    "$((winW * 20 / 800))x$((winH * 80 / 600))+$((winW * 15 / 800))+$((winH - winH * 95 / 600))")
[ "$frame" -gt 100 ] || fail "no power meter frame in the lower left ($frame pixels)"

# F: code 70, and the fog's grey clear colour; G: code 71, black again.
corner="10x10+0+0"
xdotool key f
WaitOutput 70 3000
"$XPROBE" wait-still "$gameWindow" 300 5000 || fail "the picture did not settle after F"
WindowShot fog
[ "$(CountPixels fog.png '(r >= 120 && r <= 136 && g == r && b == r)' "$corner")" -eq 100 ] ||
    fail "F printed 70 but the background did not turn fog grey"
xdotool key g
WaitOutput 7071 3000
"$XPROBE" wait-still "$gameWindow" 300 5000 || fail "the picture did not settle after G"
WindowShot fog-off
[ "$(CountPixels fog-off.png '(r + g + b == 0)' "$corner")" -eq 100 ] ||
    fail "G printed 71 but the background is not black again"

Quits 0
[ "$(Output)" = 7071 ] || fail "output \"$(Output)\", expected 7071"
log "ok"

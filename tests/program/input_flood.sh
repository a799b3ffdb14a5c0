#!/usr/bin/env bash
# Floods: 10,000 mouse moves with the left button held, then a key at once; then 500 key
# presses in a burst. The loop takes one message per frame, so only coalesced motion
# lets the key through in time; every key press must be handled, none left held.
source "$(dirname "$0")/lib.sh"
FreshRun

StartAndGreet
WindowShot before
fog='(r >= 120 && r <= 136 && g == r && b == r)'

# Absolute screen positions: xdotool then has nothing to look up per move. Each move
# really moves (y alternates). x grows over the first thousand moves only: a frame
# that sees it grow turns the club 5 degrees, and a whole flood of growth could
# turn it full circle, back to where it was, in 72 frames.
moves=()
for i in $(seq 0 9999); do
    moves+=(mousemove $((winX + 50 + (i < 1000 ? i : 999) * 300 / 1000)) $((winY + 200 + i % 2)))
done
xdotool mousemove --window "$gameWindow" 50 200 mousedown 1
start=$(NowMs)
xdotool "${moves[@]}"
sent=$(NowMs)
log "10000 moves sent in $((sent - start)) ms"
xdotool key f
# Without coalescing the moves would hold the key back by minutes, one move a frame.
WaitOutput 70 5000
log "F handled $(($(NowMs) - sent)) ms after the flood"
xdotool mouseup 1
kill -0 "$gamePid" 2>/dev/null || fail "the game died in the flood"
"$XPROBE" wait-still "$gameWindow" 300 10000 || fail "the picture keeps changing after the flood"
WindowShot after-moves
[ "$(CountPixels after-moves.png "$fog" 10x10+0+0)" -eq 100 ] || fail "F printed 70 but no fog came on"
# Fog off again: what remains different from the start is the club's turn.
xdotool key g
WaitOutput 7071 5000
"$XPROBE" wait-still "$gameWindow" 300 10000 || fail "the picture keeps changing after G"
WindowShot turned
DiffPixels before.png turned.png
[ "$diffPixels" -gt 200 ] || fail "the flood of moves did not turn the club"

# 500 presses of the left arrow: each one turns the camera a step, and a key left held
# would keep it turning.
keys=()
for i in $(seq 500); do keys+=(Left); done
start=$(NowMs)
xdotool key --delay 0 "${keys[@]}"
expected=7071$(printf '37%.0s' $(seq 500))
WaitOutput "$expected" 120000
log "500 key presses handled in $(($(NowMs) - start)) ms"
"$XPROBE" wait-still "$gameWindow" 1000 20000 || fail "the camera keeps turning: a key is stuck"
# G changes nothing with the fog off: its 71 must come straight after the burst's codes,
# so a key repeating since would show before it.
xdotool key g
WaitOutput "${expected}71" 5000
WindowShot after-keys

Quits 0
log "ok"

#!/usr/bin/env bash
# One stroke: charge with the right button and let go; the ball rolls away and the club
# is not drawn while it rolls, and is drawn again where the ball comes to rest. Then the
# help box on F1, and quitting after the stroke.
source "$(dirname "$0")/lib.sh"
FreshRun

StartAndGreet
StartInput
WindowShot at-rest
clubAtStart=$(CountPixels at-rest.png "$clubLike")
log "club pixels at the start: $clubAtStart"
# The detector must see the club where it is drawn, or its absence later proves nothing.
[ "$clubAtStart" -ge 600 ] || fail "no club beside the ball at the start ($clubAtStart pixels)"

# Enough power to reach the house: the straight putt from the start goes through the
# middle door and down to the lower green.
Send "mousedown 3"
"$XPROBE" wait-power "$gameWindow" 70 10000 || fail "the power meter did not rise to 70"
Send "mouseup 3"

# The camera follows the ball, so while it rolls the whole view changes. Shots first,
# counting afterwards: counting is slower than the roll.
for i in $(seq 10 29); do
    WindowShot "after-$i"
    sleep 0.1
done
moved=0 rolling=
for i in $(seq 10 29); do
    DiffPixels at-rest.png "after-$i.png"
    [ "$diffPixels" -gt 500 ] || continue
    moved=1
    club=$(CountPixels "after-$i.png" "$clubLike")
    log "after-$i: view changed, $club club pixels"
    if [ "$club" -lt 300 ]; then
        rolling=after-$i
        break
    fi
done
[ "$moved" -eq 1 ] || fail "the ball did not move within a few seconds of the release"
[ -n "$rolling" ] || fail "the club is still drawn while the ball rolls"

"$XPROBE" wait-still "$gameWindow" 1500 40000 || fail "the ball never came to rest"
WindowShot rest
club=$(CountPixels rest.png "$clubLike")
log "at rest again: $club club pixels"
[ "$club" -ge 600 ] || fail "no club beside the ball once it rests ($club pixels)"
DiffPixels at-rest.png rest.png
[ "$diffPixels" -gt 5000 ] || fail "the ball rests where it started"

Send "key F1"
WaitWindow "$helpCaption" 10
Shot help
DismissBox "$window"

Quits 0
[ "$(Output)" = 112 ] || fail "output \"$(Output)\", expected 112 (F1)"
log "ok"

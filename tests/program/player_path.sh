#!/usr/bin/env bash
# The player's first game: in a fresh copy of the source tree, scripts/play as
# typed builds the game alone and starts it beside all its data files; the
# ball wears its texture. Then, with data files gone, the game says which on
# standard error and plays on; scripts/play again puts them back.
source "$(dirname "$0")/lib.sh"
FreshRun
: "${GRAVEMOOR_SOURCE:?the source tree}" "${GRAVEMOOR_DATA_LIST:?list of data files}"

tree=$PWD/tree
rm -rf "$tree"
mkdir "$tree"
# As a clone has it: the sources without anyone's build trees.
tar -C "$GRAVEMOOR_SOURCE" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -

StartXvfb
log "scripts/play in $tree"
Launch -C "$tree" -t 900 scripts/play
WaitWelcome 840

bin=$tree/build-play/bin
grep -qx 'GRAVEMOOR_TESTS:BOOL=OFF' "$tree/build-play/CMakeCache.txt" || fail "the play tree builds the tests"
grep -qx 'GRAVEMOOR_BENCH:BOOL=OFF' "$tree/build-play/CMakeCache.txt" || fail "the play tree builds the benchmarks"
missing=()
while read -r name; do
    [ -s "$bin/$name" ] || missing+=("$name")
done <"$GRAVEMOOR_DATA_LIST"
[ ${#missing[@]} -eq 0 ] || fail "not beside the game: ${missing[*]}"
log "$(wc -l <"$GRAVEMOOR_DATA_LIST") data files beside the game"
! grep -q '^gravemoor: cannot use' game.err || fail "the game could not use a file: $(grep '^gravemoor:' game.err)"

Greet

# Round the ball a quarter turn, out of the club's way, and zoom in to a
# sixth of the distance (one frame a tap): the texture's red band shows; an
# untextured ball is plain white all over.
xdotool key --delay 60 --repeat 45 Right
xdotool key --delay 60 --repeat 35 Up
"$XPROBE" wait-still "$gameWindow" 300 10000 || fail "the view did not settle after zooming"
WindowShot ball
middle="$((winW / 2))x$((winH / 2))+$((winW / 4))+$((winH / 4))"  # the flag stays outside
band=$(CountPixels ball.png '(r > 170 && g < 70 && b < 70)' "$middle")
white=$(CountPixels ball.png '(r > 200 && g > 200 && b > 200)' "$middle")
log "zoomed on the ball: $band pixels of its red band, $white white"
[ "$white" -gt 500 ] || fail "the ball is not in view ($white white pixels)"
[ "$band" -gt 200 ] || fail "the ball shows no texture ($band red band pixels)"
Quits 0

# Files gone: the game names each on standard error, once, and plays on.
rm "$bin/ball.bmp" "$bin/owl.wav"
mkfifo "$bin/owl.wav"
Launch -C "$bin" -t 120 ./gravemoor
WaitWelcome
for name in ball.bmp owl.wav; do
    [ "$(grep -c "^gravemoor: cannot use $name in $bin (.*): ." game.err)" -eq 1 ] ||
        fail "standard error does not name $name once: $(cat game.err)"
done
log "told: $(grep '^gravemoor: cannot use' game.err | tr '\n' ' ')"
Greet
WindowShot without-files
[ "$(CountPixels without-files.png "$greenLike")" -gt $((winW * winH / 20)) ] ||
    fail "the game does not draw the course without its files"
Quits 0

# scripts/play again builds what is missing: the files come back.
rm -f "$bin/owl.wav"
Launch -C "$tree" -t 300 scripts/play
WaitWelcome 240
[ -s "$bin/ball.bmp" ] && [ -s "$bin/owl.wav" ] || fail "scripts/play did not make the missing files again"
! grep -q '^gravemoor: cannot use' game.err || fail "the files are still unusable: $(cat game.err)"
DismissBox "$welcomeBox"
Quits 0

# The replay tool from the play tree, as docs/replay.md has it.
(cd "$tree" && cmake --build build-play --target gravemoor-replay) >replay-build.log 2>&1 ||
    fail "the play tree cannot build gravemoor-replay: $(tail -n 20 replay-build.log)"
(cd "$tree" && cd build-play/bin && printf '1 0 0\n20 0 1\n400 0 0\n' | ./gravemoor-replay) >replay.out 2>replay.err ||
    fail "gravemoor-replay failed in the play tree: $(cat replay.err)"
[ "$(tail -n 1 replay.out)" = "end quit strokes 1" ] || fail "the replay ended with: $(tail -n 1 replay.out)"
rm -rf "$tree"
log "ok"

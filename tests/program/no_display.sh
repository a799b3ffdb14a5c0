#!/usr/bin/env bash
# Without an X server the game must say so and exit 1 at once: not fall back to SDL's
# offscreen driver and play on with no window, nor wait in a box nobody can see.
source "$(dirname "$0")/lib.sh"
FreshRun

unserved=
for n in $(seq 31000 31100); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        unserved=":$n"
        break
    fi
done
[ -n "$unserved" ] || fail "no free display number"

# How the display can be missing: no variable, an empty one, a server that is not there.
for envArgs in "-u DISPLAY" "DISPLAY=" "DISPLAY=$unserved"; do
    log "case: $envArgs"
    # shellcheck disable=SC2086 # the case is two words or one
    StartGame $envArgs
    # No server here to leave a window on: the rest of what every game must end with.
    Ended 1
    grep -qi 'display' game.err || fail "$envArgs: no word about the display on standard error"
    [ ! -s game.out ] || fail "$envArgs: unexpected output \"$(Output)\""
    # The boxes' fallback text would mean the game went on without a window.
    ! grep -q 'Welcome to' game.err || fail "$envArgs: the game went on to greet the player"
done
log "ok"

#!/usr/bin/env bash
# Installs into a prefix whose path has spaces, checks that every file is
# there, then starts the installed launcher from another folder under a
# private X server: the game must open its window and welcome box, running the
# installed program in the installed data folder.
. "$(dirname "$0")/common.sh"

prefix="$work/prefix with spaces"
install_to "$prefix"
while read -r file; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done < <(expected_files)
for program in "$launcher_dir/gravemoor" "$program_dir/gravemoor"; do
    [ -x "$prefix/$program" ] || fail "not executable: $program"
done

StartXvfb 800x600x24
mkdir "$work/elsewhere"
Launch -C "$work/elsewhere" -t 30 SDL_AUDIODRIVER=dummy "$prefix/$launcher_dir/gravemoor"
WaitWindow "$welcomeCaption" 20
# The launcher must have become the game (exec), in the data folder.
GamePid
exe=$(readlink "/proc/$game/exe")
cwd=$(readlink "/proc/$game/cwd")
WaitWindow "$gameCaption" 10
owner=$(xprop -id "$window" _NET_WM_PID | awk '{ print $NF }')
pid=$game
StopGame

[ "$exe" = "$prefix/$program_dir/gravemoor" ] || fail "the game process runs '$exe', not the installed program"
[ "$cwd" = "$prefix/$data_dir" ] || fail "the game runs in '$cwd', not in its data folder"
[ "$owner" = "$pid" ] || fail "the game window is not the game's own (its pid: $owner, the game's: $pid)"

# SIGTERM 1 ms after the launcher was spawned, long before the game could take it
# itself: held back from the first moment, it ends the game with 143, not by the signal.
# (This tier has none of the sanitizer tree's leak suppressions, and the end is not
# what it checks.)
Launch -C "$work/elsewhere" -t 30 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$build_dir/tests/spawn_signal" 1 15 \
    "$prefix/$launcher_dir/gravemoor"
WaitExit 30
[ "$(cat "$work/game.out")" = "exit 143" ] ||
    fail "SIGTERM 1 ms after the start: the game's end was \"$(cat "$work/game.out")\", not \"exit 143\""
echo "installed game: window and welcome box shown, running in its data folder; a signal at its first moment taken"

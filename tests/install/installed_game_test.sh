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

start_xvfb
mkdir "$work/elsewhere"
cd "$work/elsewhere"
SDL_AUDIODRIVER=dummy timeout -k 5 30 "$prefix/$launcher_dir/gravemoor" >"$work/game.out" 2>"$work/game.err" &
timeout_pid=$!

box=
for ((i = 0; i < 200; i++)); do
    box=$(xwininfo -root -tree | grep '"Gravemoor: The Haunted House": ' || true)
    [ -n "$box" ] && break
    kill -0 "$timeout_pid" 2>/dev/null || break
    sleep 0.1
done
game_pid=$(pgrep -P "$timeout_pid" || true)
report() {
    echo "--- game stderr" >&2
    cat "$work/game.err" >&2
    echo "--- windows" >&2
    xwininfo -root -tree >&2 || true
}
if [ -z "$box" ] || [ -z "$game_pid" ]; then
    report
    fail "no welcome box from the installed game"
fi

# The launcher must have become the game (exec), in the data folder.
exe=$(readlink "/proc/$game_pid/exe")
cwd=$(readlink "/proc/$game_pid/cwd")
windows=$(xdotool search --pid "$game_pid" || true)
kill -KILL "$game_pid"
{ wait "$timeout_pid"; } 2>/dev/null || true

[ "$exe" = "$prefix/$program_dir/gravemoor" ] || fail "the game process runs '$exe', not the installed program"
[ "$cwd" = "$prefix/$data_dir" ] || fail "the game runs in '$cwd', not in its data folder"
[ -n "$windows" ] || {
    report
    fail "the game opened no window of its own"
}
echo "installed game: window and welcome box shown, running in its data folder"

#!/usr/bin/env bash
# The installed launcher with a stand-in for the game: it must start the
# installed program in the installed data folder however it is reached (from a
# deleted folder too, saying nothing) and whatever the environment says, hand
# over its process, arguments and exit status, and stop with a clear error
# when its folders are missing. The prefix has quotes, a dollar sign,
# backquotes and a printf directive in its path.
. "$(dirname "$0")/common.sh"

prefix="$work/it's \$HOME \`false\` %s here"
install_to "$prefix"
launcher="$prefix/$launcher_dir/gravemoor"
program="$prefix/$program_dir/gravemoor"
data="$prefix/$data_dir"

# The stand-in reports where it runs, its parent and its arguments.
report="$work/report"
cat >"$program" <<'STUB'
#!/bin/sh
{ pwd -P; echo "$PPID"; printf '[%s]\n' "$@"; } >"$GRAVEMOOR_TEST_REPORT"
exit 7
STUB
chmod +x "$program"

# Files a shell would read at start-up, if the launcher let the environment in.
evil="$work/evil.sh"
echo "touch '$work/steered'" >"$evil"
mkdir "$work/elsewhere" "$work/elsewhere/gravemoor"
ln -s "$launcher" "$work/link"

run_launcher() { # how: direct, link, path or deleted (started in a folder removed under it)
    local how=$1 command
    rm -f "$report"
    case $how in
    direct) command=("$launcher") ;;
    link) command=("$work/link") ;;
    path) command=(PATH="$prefix/$launcher_dir:$PATH" gravemoor) ;;
    deleted)
        mkdir -p "$work/elsewhere/gone"
        command=(sh -c 'cd gone && rmdir ../gone && exec "$0" "$@"' "$launcher")
        ;;
    esac
    Launch -C "$work/elsewhere" -o "$work/out" -e "$work/err" -t 30 GRAVEMOOR_TEST_REPORT="$report" \
        CDPATH="$work/elsewhere" BASH_ENV="$evil" ENV="$evil" "${command[@]}" "two words" '*' ''
    parent=$gamePid
    WaitExit 30
    status=$gameStatus
}

for how in direct link path deleted; do
    run_launcher "$how"
    [ "$status" -eq 7 ] || fail "$how: exit status $status, not the game's 7; stderr: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$how: the launcher said: $(cat "$work/err")"
    [ -f "$report" ] || fail "$how: the game did not run"
    mapfile -t got <"$report"
    [ "${got[0]}" = "$(cd "$data" && pwd -P)" ] || fail "$how: the game ran in '${got[0]}', not in $data"
    # Launch's timeout started the launcher: its child is the game only if the launcher
    # became it (exec).
    [ "${got[1]}" = "$parent" ] || fail "$how: the game is not the launcher's process (no exec)"
    [ "${got[*]:2}" = "[two words] [*] []" ] || fail "$how: arguments came through as ${got[*]:2}"
    [ ! -e "$work/steered" ] || fail "$how: the environment ran code in the launcher"
done

# Missing folders: a clear error naming what is missing, a non-zero exit, no game.
check_missing() { # what, path
    run_launcher direct
    [ "$status" -ne 0 ] || fail "missing $1: exit status 0"
    [ ! -e "$report" ] || fail "missing $1: the game ran anyway"
    grep -qF "$1 $2 is missing" "$work/err" || fail "missing $1: unclear error: $(cat "$work/err")"
}
mv "$data" "$data.away"
check_missing "data folder" "$data"
mv "$data.away" "$data"
rm "$program"
check_missing "game program" "$program"

# As built, before an install has written its folders in, it runs nothing.
Launch -C "$work/elsewhere" -o "$work/out" -e "$work/err" -t 30 "$build_dir/packaging/gravemoor-launcher"
WaitExit 30
[ "$gameStatus" -eq 1 ] && grep -qF "names no installed game" "$work/err" ||
    fail "the launcher as built: status $gameStatus, stderr: $(cat "$work/err")"
echo "launcher: folders, process, arguments, status and errors as installed, quiet in a deleted folder"

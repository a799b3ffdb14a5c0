#!/usr/bin/env bash
# Every command that a code block of README.md or docs/*.md gives a user is
# one the tests run as typed: each must be in doc_commands.list, which names
# the script that runs it (and that script must hold it), or says that this
# check runs it, or that it is a longer check of its own. A command added to
# a page without a test fails here; so does a list entry no page gives.
# Blocks fenced as `text` are not commands.
# usage: doc_commands.sh SOURCE_DIR [BUILD_DIR CTEST]
set -euo pipefail
source_dir=$1
build_dir=${2:-}
ctest=${3:-ctest}
list=$(dirname "$0")/doc_commands.list
cd "$source_dir"
failed=0
problem() {
    echo "doc_commands: $*" >&2
    failed=1
}

# The commands of a page, one "page:line<TAB>command" a line.
Commands() {
    awk '
        function emit(text) {
            sub(/[ \t]+#.*$/, "", text)  # a comment after the command
            gsub(/^[ \t]+|[ \t]+$/, "", text)
            if (text != "") printf "%s:%d\t%s\n", FILENAME, FNR, text
        }
        FNR == 1 { fenced = 0; indented = 0; blank = 1 }
        /^[ \t]*```/ {
            if (!fenced) { fenced = 1; info = $0; sub(/^[ \t]*```/, "", info); skip = (info ~ /^text/) }
            else fenced = 0
            blank = 0; next
        }
        fenced { if (!skip) emit($0); next }
        /^    / && (blank || indented) { indented = 1; emit($0); next }
        { indented = 0; blank = ($0 ~ /^[ \t]*$/) }
    ' README.md docs/*.md
}

declare -A how as_run
while IFS= read -r entry; do
    case $entry in '#'* | '') continue ;; esac
    command=${entry%% :: *}
    rest=${entry#* :: }
    how[$command]=${rest%% :: *}
    [[ $rest == *' :: '* ]] && as_run[$command]=${rest#* :: } || as_run[$command]=$command
done <"$list"

declare -A given
while IFS=$'\t' read -r where command; do
    given[$command]=1
    [ -n "${how[$command]+set}" ] || problem "$where: '$command' is run by no test (add it to $list with the test that runs it as typed)"
done < <(Commands)

# What the check runs itself: a ctest line lists its tests in the tree under
# test and must select one; a --list line must name rows.
RunHere() {
    local command=$1
    if [[ $command == ctest\ * ]]; then
        [ -n "$build_dir" ] || { problem "'$command': no build tree given to list its tests in"; return; }
        local args
        eval "args=(${command#ctest })"
        for i in "${!args[@]}"; do
            [ "${args[$i]}" != --test-dir ] || args[i + 1]=$build_dir
        done
        local total
        total=$("$ctest" "${args[@]}" -N 2>&1 | sed -n 's/^Total Tests: //p')
        if [ "${total:-0}" -eq 0 ]; then
            # A tree configured with a tier left out has none of its tests.
            if grep -q '^GRAVEMOOR_[A-Z]*_TESTS:BOOL=OFF' "$build_dir/CMakeCache.txt" 2>/dev/null; then
                echo "doc_commands: '$command' selects no test in a tree with a tier left out; not checked"
            else
                problem "'$command' selects no test"
            fi
        fi
    elif [[ $command == *' --list' ]]; then
        local rows
        rows=$(eval "$command" 2>&1) || { problem "'$command' failed: $rows"; return; }
        [ -n "$rows" ] || problem "'$command' names no rows"
    else
        problem "'$command': this check does not know how to run it"
    fi
}

for command in "${!how[@]}"; do
    [ -n "${given[$command]+set}" ] || problem "'$command' is in $list but on no page"
    case ${how[$command]} in
        check) RunHere "$command" ;;
        long)
            program=${command#sudo }
            program=${program%% *}
            [ -x "$program" ] || problem "'$command': $program is not an executable of the tree"
            ;;
        *)
            script=${how[$command]}
            if [ ! -f "$script" ]; then
                problem "'$command': $script is not in the tree"
            elif ! grep -qF -- "${as_run[$command]}" "$script"; then
                problem "'$command': $script does not run '${as_run[$command]}'"
            fi
            ;;
    esac
done

[ "$failed" -eq 0 ] || exit 1
echo "doc_commands: ${#given[@]} commands on the pages, each accounted for in doc_commands.list"

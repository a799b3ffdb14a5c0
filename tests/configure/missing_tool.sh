#!/usr/bin/env bash
# A configure without a tool that a test tier needs stops, naming the tool and
# the option that leaves the tier out; with that option off it goes through (or,
# for a tool that more tiers need, stops at the next one, naming its option).
# usage: missing_tool.sh <source tree> <cmake>
set -euo pipefail
shopt -s nullglob
source_dir=$1 cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# tool | the options that turn its tiers off, in the order the configure names them
while read -r tool options; do
    # Everything on the PATH but the tool.
    bin="$work/bin-$tool"
    mkdir "$bin"
    IFS=: read -ra dirs <<<"$PATH"
    for dir in "${dirs[@]}"; do
        # nullglob: an empty or missing folder on the PATH gives no names
        for path in "$dir"/*; do
            name=${path##*/}
            [ "$name" = "$tool" ] || [ -e "$bin/$name" ] || ln -s "$path" "$bin/$name"
        done
    done
    tree="$work/tree-$tool"
    off=()
    for option in $options; do
        status=0
        PATH=$bin "$cmake" -S "$source_dir" -B "$tree" -DGRAVEMOOR_BENCH=OFF "${off[@]}" >"$work/out" 2>&1 ||
            status=$?
        [ "$status" -ne 0 ] || fail "without $tool (${off[*]}) the configure went through"
        grep -q "$tool not found" "$work/out" || fail "without $tool: no word of it: $(tail -n 20 "$work/out")"
        grep -q -- "-D$option=OFF" "$work/out" || fail "without $tool: no word of $option: $(tail -n 20 "$work/out")"
        off+=("-D$option=OFF")
    done
    PATH=$bin "$cmake" -S "$source_dir" -B "$tree" -DGRAVEMOOR_BENCH=OFF "${off[@]}" >"$work/out" 2>&1 ||
        fail "without $tool and with ${off[*]} the configure failed: $(tail -n 20 "$work/out")"
    echo "ok   without $tool: stopped, naming $options in turn; with them off, configured"
done <<'EOF_TOOLS'
xdotool GRAVEMOOR_PROGRAM_TESTS GRAVEMOOR_WM_TESTS
desktop-file-validate GRAVEMOOR_INSTALL_TESTS
openbox GRAVEMOOR_WM_TESTS
EOF_TOOLS

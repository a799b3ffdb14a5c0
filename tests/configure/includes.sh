#!/usr/bin/env bash
# The tree's include rules, read from the sources:
# - every include goes down: a layer's folder includes its own files and
#   those of the layers below it only (the order the top CMakeLists.txt adds
#   them in);
# - no circle: the files taken a module each (x.h and x.cpp together), no
#   module includes, through others, one that includes it back;
# - only the window-system backend (the files of the library named, and
#   their headers) includes SDL, Xlib, XCB or GLX, or names SDL's or Xlib's types.
# - inside a folder given with --ordered, a file includes only those listed
#   before it (its library's sources, bottom up); a file not listed (the
#   program's own) comes after them all.
# usage: includes.sh <source dir> <backend library's folder> <its sources...>
#            [--ordered <folder> <its sources, bottom up...>]
#            [--circles-later <folder>...]
# A folder after --circles-later has its layering checked but not yet its
# circles (one whose reshaping has yet to land).
set -euo pipefail
src=$1
backendFolder=$2
shift 2
declare -A backend=() later=() order=()
while [ $# -gt 0 ] && [ "$1" != --circles-later ] && [ "$1" != --ordered ]; do
    backend[$backendFolder/${1%.*}]=1
    shift
done
orderedFolder=
if [ "${1:-}" = --ordered ]; then
    orderedFolder=$2
    shift 2
    n=0
    while [ $# -gt 0 ] && [ "$1" != --circles-later ]; do
        order[$orderedFolder/${1%.*}]=$n
        n=$((n + 1))
        shift
    done
    unlisted=$n
fi
if [ $# -gt 0 ]; then
    shift
    for folder in "$@"; do later[$folder]=1; done
fi

mapfile -t layers < <(sed -nE 's/^foreach\(dir (.*)\)$/\1/p' "$src/CMakeLists.txt" | tr ' ' '\n')
[ "${#layers[@]}" -gt 1 ] || { echo "no layers in $src/CMakeLists.txt" >&2; exit 2; }
declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

failed=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for layer in "${layers[@]}"; do
    while IFS= read -r file; do
        rel=${file#"$src"/}
        module=${rel%.*}
        while IFS= read -r included; do
            folder=${included%%/*}
            [ -n "${rank[$folder]:-}" ] || continue  # not the tree's
            if [ "${rank[$folder]}" -gt "${rank[$layer]}" ]; then
                echo "up a layer: $rel includes $included ($folder is above $layer)"
                failed=1
            fi
            target=${included%.*}
            [ "$target" = "$module" ] && continue
            if [ "$layer" = "$orderedFolder" ] && [ "$folder" = "$layer" ] &&
                [ "${order[$target]:-$unlisted}" -gt "${order[$module]:-$unlisted}" ]; then
                echo "back up inside $layer: $rel includes $included (listed after it)"
                failed=1
            fi
            [ -n "${later[$layer]:-}" ] && [ "$folder" = "$layer" ] && continue
            echo "$module $target" >>"$edges"
        done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
        if [ -z "${backend[$module]:-}" ] &&
            grep -nE '^#include <(SDL|X11/|xcb/|GL/glx)|\bSDL_[A-Za-z]|\b_X(Display|Event|GC)\b' "$file"; then
            echo "a window-system name outside the backend: $rel"
            failed=1
        fi
    done < <(find "$src/$layer" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort)
done
# tsort names the modules of a circle on standard error.
if ! tsort "$edges" >/dev/null; then
    echo "an include circle: the modules above run back into one another"
    failed=1
fi
exit $failed

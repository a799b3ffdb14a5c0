# Shared by the install tests (bash). Arguments: the build tree, the source
# tree, the cmake and cpack programs. Gives a scratch folder with a space in
# its path, installs into prefixes under it, and starts a private X server;
# all go on exit.
set -euo pipefail

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
cmake=$3
cpack=${4:-cpack}
# shellcheck source=/dev/null
. "$build_dir/packaging/layout"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for dir in "$launcher_dir" "$program_dir" "$data_dir" "$datarootdir" "$man_dir"; do
    case $dir in
    /*)
        echo "SKIP: the build installs to the absolute folder $dir, outside any test prefix"
        exit 77
        ;;
    esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/gravemoor install test.XXXXXX")
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# install_to PREFIX [DESTDIR]
install_to() {
    if ! DESTDIR=${2:-} "$cmake" --install "$build_dir" --prefix "$1" >"$work/install.log" 2>&1; then
        cat "$work/install.log" >&2
        fail "cmake --install --prefix '$1' failed"
    fi
}

# The files every install must hold, relative to the prefix: the data files
# are the build's list of the files the game opens.
expected_files() {
    local name size
    echo "$launcher_dir/gravemoor"
    echo "$program_dir/gravemoor"
    while read -r name; do echo "$data_dir/$name"; done <"$build_dir/data-files"
    echo "$datarootdir/applications/$app_id.desktop"
    echo "$datarootdir/metainfo/$app_id.metainfo.xml"
    echo "$man_dir/man6/gravemoor.6"
    for size in 16 24 32 48 64 128 256; do
        echo "$datarootdir/icons/hicolor/${size}x$size/apps/gravemoor.png"
    done
    echo "$datarootdir/icons/hicolor/scalable/apps/gravemoor.svg"
}

# Starts Xvfb on a free display and exports DISPLAY. Numbers start at a random
# place well above the usual :0 and :99, so parallel tests rarely meet; a
# number taken meanwhile makes Xvfb exit at once, and the next one is tried.
start_xvfb() {
    local attempt i n
    for ((attempt = 0; attempt < 20; attempt++)); do
        n=$((200 + (RANDOM + attempt) % 800))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$work/display"
        Xvfb ":$n" -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        for ((i = 0; i < 100; i++)); do
            if [ -s "$work/display" ]; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
}

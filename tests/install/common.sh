# Shared by the install tests (bash). Arguments: the build tree, the source
# tree, the cmake and cpack programs. Gives a scratch folder with a space in
# its path and installs into prefixes under it; the shell test kit
# (tests/lib/kit.sh) gives the X server and the game's launch. All go on exit.
# shellcheck source=../lib/kit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/kit.sh"

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
cmake=$3
cpack=${4:-cpack}
# shellcheck source=/dev/null
. "$build_dir/packaging/layout"

for dir in "$launcher_dir" "$launcher_dir_usr" "$program_dir" "$data_dir" "$datarootdir" "$man_dir" "$doc_dir"; do
    case $dir in
    /*)
        echo "SKIP: the build installs to the absolute folder $dir, outside any test prefix"
        exit 77
        ;;
    esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/gravemoor install test.XXXXXX")
AtExit 'rm -rf "$work"'
kitOut=$work

# launcher_names LAUNCHER DATA PROGRAM: whether the installed launcher was given
# those folders (each is a line of its own in the text written into it).
launcher_names() {
    grep -qaFx -e "$2" "$1" && grep -qaFx -e "$3" "$1"
}

# install_to PREFIX [DESTDIR]
install_to() {
    if ! DESTDIR=${2:-} "$cmake" --install "$build_dir" --prefix "$1" >"$work/install.log" 2>&1; then
        cat "$work/install.log" >&2
        fail "cmake --install --prefix '$1' failed"
    fi
}

# expected_files [usr]: the files every install must hold, relative to the
# prefix (with usr, the prefix /usr, where the launcher has a folder of its
# own): the data files are the build's list of the files the game opens.
expected_files() {
    local name size
    if [ "${1:-}" = usr ]; then echo "$launcher_dir_usr/gravemoor"; else echo "$launcher_dir/gravemoor"; fi
    echo "$program_dir/gravemoor"
    while read -r name; do echo "$data_dir/$name"; done <"$build_dir/data-files"
    echo "$datarootdir/applications/$app_id.desktop"
    echo "$datarootdir/metainfo/$app_id.metainfo.xml"
    echo "$man_dir/man6/gravemoor.6.gz"
    echo "$doc_dir/copyright"
    echo "$doc_dir/changelog.gz"
    for size in 16 24 32 48 64 128 256; do
        echo "$datarootdir/icons/hicolor/${size}x$size/apps/gravemoor.png"
    done
    echo "$datarootdir/icons/hicolor/scalable/apps/gravemoor.svg"
}

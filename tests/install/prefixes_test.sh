#!/usr/bin/env bash
# Prefixes an install cannot carry are refused before any file or folder is
# made; the others install whole, the launcher and the man page naming the
# installed folders as they are.
. "$(dirname "$0")/common.sh"

logs="$work/logs"
mkdir "$logs" "$work/run"
: >"$work/a file"
newline=$'\n'
snapshot() { find "$work" -path "$logs" -prune -o -print | sort; }

# name | prefix | DESTDIR | what the refusal says (run in $work/run, where a
# relative prefix would land)
while IFS='|' read -r name prefix destdir says; do
    prefix=${prefix//<NL>/$newline} destdir=${destdir//<NL>/$newline}
    snapshot >"$logs/before"
    if (cd "$work/run" && DESTDIR=$destdir "$cmake" --install "$build_dir" --prefix "$prefix") \
        >"$logs/$name" 2>&1; then
        fail "$name: the install went through"
    fi
    # CMake wraps its messages: read them as one line.
    said=$(tr -s ' \n' '  ' <"$logs/$name")
    [[ $said == *"$says"*"Nothing was installed."* ]] ||
        fail "$name: the refusal does not say \"$says\": $(cat "$logs/$name")"
    snapshot | diff "$logs/before" - >&2 || fail "$name: the refused install left files behind"
done <<EOF_REFUSED
relative|relative-prefix||must be an absolute path, not "relative-prefix"
backslash|$work/back\\slash||reads a backslash in a path as a folder separator
backslash-in-destdir|/usr|$work/dest\\dir|reads a backslash in a path as a folder separator
newline|$work/new<NL>line||"$work/new\\nline" holds a newline
newline-under-destdir|/opt/new<NL>line|$work/dest|"/opt/new\\nline" holds a newline
a-file|$work/a file||"$work/a file": it is a file, not a folder
EOF_REFUSED

# The man page's FILES entries, as man shows them, one a line.
man_files() {
    MANWIDTH=1000 man -E ascii -l "$1" 2>/dev/null |
        awk '/^FILES$/ { on = 1; next } on && /^[^ ]/ { exit } on && /^       [^ ]/ { sub(/^       /, ""); print }'
}

# A prefix of characters that the shell, CMake, printf and roff each read: it
# installs whole, and the launcher and the man page name its folders.
prefix="$work/it's \$HOME \`false\` %s \"q\"  two; -x"
install_to "$prefix"
while read -r file; do
    [ -f "$prefix/$file" ] || fail "odd prefix: not installed: $file"
done < <(expected_files)
launcher_names "$prefix/$launcher_dir/gravemoor" "$prefix/$data_dir" "$prefix/$program_dir/gravemoor" ||
    fail "odd prefix: the launcher does not name the installed folders"
[ "$(man_files "$prefix/$man_dir/man6/gravemoor.6.gz")" = "$prefix/$data_dir$newline$prefix/$program_dir/gravemoor" ] ||
    fail "odd prefix: the man page names $(man_files "$prefix/$man_dir/man6/gravemoor.6.gz")"

# DESTDIR is written into no file: one with a newline stages a whole /usr install.
root="$work/dest${newline}dir"
install_to /usr "$root"
while read -r file; do
    [ -f "$root/usr/$file" ] || fail "newline in DESTDIR: not installed: /usr/$file"
done < <(expected_files usr)
launcher_names "$root/usr/$launcher_dir_usr/gravemoor" "/usr/$data_dir" "/usr/$program_dir/gravemoor" ||
    fail "newline in DESTDIR: the launcher does not name /usr"
echo "prefixes: relative, backslash, newline and file prefixes refused untouched; odd characters installed whole"

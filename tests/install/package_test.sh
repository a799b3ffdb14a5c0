#!/usr/bin/env bash
# Builds the Debian package and reads it back: its fields, the runtime
# dependencies dpkg-shlibdeps found, every installed file under /usr owned by
# root, a launcher in /usr/games that names /usr rather than the staging
# folder; and lintian finds no error and no warning in it.
. "$(dirname "$0")/common.sh"

# Other tests run the tree's programs meanwhile: making the package must not
# build or relink any of them.
programs() { find "$build_dir/bin" "$build_dir/tests" -maxdepth 1 -type f -perm -u+x -printf '%p %T@\n' | sort; }
programs >"$work/programs-before"
if ! (cd "$work" && "$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
programs | diff "$work/programs-before" - >&2 || fail "cpack rebuilt programs of the build tree"
debs=("$work"/pkg/gravemoor_"$version"_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single gravemoor_${version}_*.deb: $(ls "$work/pkg")"
deb=${debs[0]}
dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info cannot read the package"

field() { dpkg-deb --field "$deb" "$1"; }
while read -r name pattern; do
    [[ $(field "$name") =~ $pattern ]] || fail "$name: '$(field "$name")' does not match $pattern"
done <<EOF_FIELDS
Package ^gravemoor$
Version ^${version//./\\.}$
Architecture ^$(dpkg --print-architecture)$
Section ^games$
Maintainer ^[^<]+<[^@>]+@[^>]+>$
Description ^.{10,}
EOF_FIELDS

# Versioned entries (and libc6) come from dpkg-shlibdeps, not from a hand list.
tr ',' '\n' <<<"$(field Depends)" | sed 's/^ *//' >"$work/depends"
while read -r pattern; do
    grep -qE "$pattern" "$work/depends" || fail "Depends lacks $pattern: $(field Depends)"
done <<'EOF_DEPENDS'
^libsdl2-2\.0-0 \(>= 
^libsdl2-mixer-2\.0-0 \(>= 
(^| )libglu1(-mesa)?( |$)
^libopengl0( |$)
^libgl1( |$)
^libxft2 \(>
^libfontconfig1 \(>= 
^fonts-dejavu-core( |$)
^libc6 \(>= 
EOF_DEPENDS

dpkg-deb --contents "$deb" >"$work/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" >&2 ||
    fail "files in the package not owned by root"
awk '{ print $NF }' "$work/contents" | grep -v '^\./usr/' >&2 && fail "files outside /usr"
while read -r file; do
    grep -qE "^-rw[-x]r-[-x]r-[-x] .* \./usr/$file$" "$work/contents" || fail "not in the package (or odd mode): /usr/$file"
done < <(expected_files usr)

dpkg-deb -x "$deb" "$work/root"
launcher="$work/root/usr/$launcher_dir_usr/gravemoor"
[ -x "$launcher" ] || fail "the packaged launcher is not executable"
launcher_names "$launcher" "/usr/$data_dir" "/usr/$program_dir/gravemoor" ||
    fail "the packaged launcher does not name /usr/$data_dir and /usr/$program_dir/gravemoor"
grep -rlF _CPack_Packages "$work/root" >&2 && fail "the package names the staging folder"
# Nor the build tree, in the sanitizer tree too (the window icon's source,
# generated there, is built without the sanitizers' notes for that).
named=$(grep -rlF "$build_dir" "$work/root" || true)
[ -z "$named" ] || fail "the package names the build tree in: ${named//"$work/root"/}"

# Errors and warnings fail, as does lintian failing to run; the informational
# and pedantic tags are shown.
status=0
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian" 2>&1 || status=$?
grep -E '^[A-Z]: ' "$work/lintian" >&2 || true
[ "$status" -eq 0 ] && ! grep -qE '^[EW]: ' "$work/lintian" ||
    fail "lintian (status $status): $(grep -E '^[EW]: ' "$work/lintian" || cat "$work/lintian")"
echo "package: $(basename "$deb"), Depends: $(field Depends), Recommends: $(field Recommends)"

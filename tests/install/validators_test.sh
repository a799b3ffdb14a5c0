#!/usr/bin/env bash
# A staged install (DESTDIR, prefix /usr, as a package build makes it): the
# desktop entry and the AppStream metainfo pass their validators and name a
# launcher and icons that were installed, and the man page renders without
# warnings and lists the controls as the game's help box gives them.
. "$(dirname "$0")/common.sh"

root="$work/dest dir"
install_to /usr "$root"
launcher_names "$root/usr/$launcher_dir_usr/gravemoor" "/usr/$data_dir" "/usr/$program_dir/gravemoor" ||
    fail "the staged launcher does not name /usr/$data_dir and /usr/$program_dir/gravemoor"

desktop="$root/usr/$datarootdir/applications/$app_id.desktop"
metainfo="$root/usr/$datarootdir/metainfo/$app_id.metainfo.xml"
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
fi
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
# validate-tree also checks that the component's desktop entry is installed.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"

desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(desktop_key Name)" = "Gravemoor: The Haunted House" ] || fail "desktop entry named '$(desktop_key Name)'"
exec_cmd=$(desktop_key Exec)
[ -x "$root/usr/$launcher_dir_usr/${exec_cmd%% *}" ] || fail "Exec=$exec_cmd is not the installed launcher"
icon=$(desktop_key Icon)
[ -f "$root/usr/$datarootdir/icons/hicolor/48x48/apps/$icon.png" ] || fail "no installed icon for Icon=$icon"
[ -f "$root/usr/$datarootdir/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon for Icon=$icon"

# The man page's controls, against the help box's as gravemoor-controls prints
# them: after the section's first paragraph, a control a bullet and the
# headings between, the same lines in the same order.
manpage="$root/usr/$man_dir/man6/gravemoor.6.gz"
page=$(MANWIDTH=200 man --warnings -E ascii -l "$manpage" 2>"$work/man.err") || fail "man cannot render the page"
[ ! -s "$work/man.err" ] || fail "man page warnings: $(cat "$work/man.err")"
controls=$("$build_dir/bin/gravemoor-controls") || fail "gravemoor-controls failed"
[ "$(grep -c "$(printf '^\t')" <<<"$controls")" -ge 6 ] || fail "gravemoor-controls lists too few controls: $controls"
listed=$(awk '/^CONTROLS$/ { on = 1; next } on && /^[^ ]/ { exit }
              on && NF == 0 { body = 1; next }
              body { sub(/^ +/, ""); if (sub(/^o /, "")) printf "\t"; print }' <<<"$page")
[ "$listed" = "$controls" ] ||
    fail "the man page's controls are not the help box's: $(diff <(echo "$controls") <(echo "$listed") || true)"
echo "validators: desktop entry, metainfo and man page pass ($(wc -l <<<"$controls") control lines)"

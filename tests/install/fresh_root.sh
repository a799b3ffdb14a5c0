# shellcheck shell=bash
# A fresh Debian root, as on a clean machine, for the two checks that need one
# (clean-root-check, clean-play-check). Sourced by them (bash); sourcing does nothing
# but define:
#
#   FreshWork NAME       as root only: work, a scratch folder under /var/tmp that goes
#                        when the check ends, with what is mounted under it
#   FreshRoot            root, $work/root: debootstrap's minbase of this machine's
#                        release, from the mirror this machine uses for it (else
#                        debootstrap's default), its /proc mounted, the shell test kit
#                        at its /tmp/kit.sh
#   in_root COMMAND...   COMMAND in the root, with a bare environment
#   step WORDS, fail WORDS
#                        a heading on standard output; a failure, which ends the check

freshName=
freshKit=$(cd "$(dirname "${BASH_SOURCE[0]}")/../lib" && pwd)/kit.sh

step() { echo "== $*"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

FreshWork() {
    freshName=$1
    if [ "$(id -u)" -ne 0 ]; then
        echo "$freshName: needs root (debootstrap, chroot and a /proc mount)" >&2
        exit 1
    fi
    work=$(mktemp -d "/var/tmp/gravemoor-$freshName.XXXXXX")
    root=$work/root
    trap FreshCleanup EXIT
}

FreshCleanup() {
    if mountpoint -q "$root/proc" 2>/dev/null; then
        umount "$root/proc" || true
    fi
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -qF "$root"; then
        echo "$freshName: $root still has mounts; left in place" >&2
    else
        rm -rf "$work"
    fi
}

FreshRoot() {
    local mirror start
    # shellcheck source=/dev/null
    . /etc/os-release
    step "fresh $VERSION_CODENAME root"
    # shellcheck disable=SC2016 # apt-get's own $(FIELD)s
    mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' |
        awk -v r="$VERSION_CODENAME" '$2 == r { print $1; exit }')
    start=$SECONDS
    # shellcheck disable=SC2086 # no mirror found: none given
    debootstrap --variant=minbase "$VERSION_CODENAME" "$root" $mirror >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
    echo "   $((SECONDS - start)) s"
    mount -t proc proc "$root/proc"
    # The kit starts the X server and the game there, as in the tests.
    cp "$freshKit" "$root/tmp/kit.sh"
}

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        DEBIAN_FRONTEND=noninteractive "$@"
}

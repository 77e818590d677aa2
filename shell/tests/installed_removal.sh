#!/usr/bin/env bash
# Installs with scripts/install into prefixes whose names hold spaces, removes each
# installation with its uninstaller, and checks that nothing the installation wrote
# is left (files, the folders it made, the menu cache it made) and that nothing that
# was there before is gone: once into a place that does not exist yet, installed
# twice over and removed by the copy of the uninstaller the installation carries;
# once into a home where the desktop already keeps entries and a menu cache of its
# own, removed by scripts/uninstall.
# installed_removal.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(realpath "$(mktemp -d)")
log=$(mktemp)
trap 'rm -rf "$scratch" "$log"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tree() { (cd "$scratch" && find . -printf '%p %y\n' | LC_ALL=C sort); }
install_into() { DALMORA_BUILD_DIR="$build" "$source/scripts/install" "$1" > "$log" 2>&1 || { cat "$log"; fail "scripts/install $1"; }; }

# A place that does not exist yet: everything of it is the installation's.
before=$(tree)
fresh="$scratch/new place/Dalmora app"
install_into "$fresh"
install_into "$fresh"
[ -x "$fresh/bin/kelnmain" ] || fail "bin/kelnmain is not installed in $fresh"
list="$fresh/share/dalmora/installed-files.txt"
grep -qx "$scratch/new place" "$list" || fail "the folder the installation made is not listed in $list"
grep -qx "$fresh/share/applications/mimeinfo.cache" "$list" || fail "the menu cache the installation made is not listed"
removal=$("$fresh/share/dalmora/uninstall") || fail "the installed uninstaller failed"
grep -qx "removed $fresh/bin/kelnmain" <<< "$removal" || fail "the uninstaller does not say what it removed: $removal"
[ "$(tree)" = "$before" ] || fail "left behind after removal: $(diff <(echo "$before") <(tree))"

# A home with the desktop's own entries and menu cache: they stay, and so do the
# folders that held them.
home="$scratch/my home/.local"
mkdir -p "$home/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\nMimeType=text/x-other;\n' \
  > "$home/share/applications/other.desktop"
update-desktop-database -q "$home/share/applications"
[ -f "$home/share/applications/mimeinfo.cache" ] || fail "no menu cache to start from"
before=$(tree)
install_into "$home"
grep -qx "$home/share/applications/mimeinfo.cache" "$home/share/dalmora/installed-files.txt" &&
  fail "the menu cache that was there before is listed for removal"
"$source/scripts/uninstall" "$home" > /dev/null || fail "scripts/uninstall failed"
[ "$(tree)" = "$before" ] || fail "changed by install and removal: $(diff <(echo "$before") <(tree))"
grep -q "text/x-other=other.desktop" "$home/share/applications/mimeinfo.cache" || fail "the desktop's menu cache lost its entries"
echo "installed and removed cleanly"

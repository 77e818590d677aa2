#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the tree a desktop user gets:
# the programs start from there with the libraries of the prefix, the manual lies
# where the programs look for it, and both menu entries and the icon are valid.
# installed_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix=$(realpath "$(mktemp -d)")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null

for program in kelnmain kelndesk kelncopy kelnrest; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  # each program finds its libraries in the prefix, not in the build folder
  libraries=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/$program")
  if grep -q "not found" <<< "$libraries"; then fail "bin/$program misses a library: $libraries"; fi
  while read -r library; do
    library=$(realpath "$library")
    case "$library" in
      "$prefix/lib/"*) ;;
      *) fail "bin/$program loads $library from outside the prefix" ;;
    esac
  done < <(awk '/libkeln/ {print $3}' <<< "$libraries")
done
for n in 1 2 3 4 5 6 7; do
  [ -f "$prefix/lib/libkeln$n.so" ] || fail "lib/libkeln$n.so is not installed"
done
[ -f "$prefix/lib/kelncollation.so" ] || fail "the sort order for the sqlite3 shell is not installed"
# the programs start from the prefix (their options need no display)
env -u LD_LIBRARY_PATH "$prefix/bin/kelnmain" --help > /dev/null || fail "bin/kelnmain does not start"
env -u LD_LIBRARY_PATH "$prefix/bin/kelndesk" --help > /dev/null || fail "bin/kelndesk does not start"

# "Ver manual del usuario" looks beside the program, then in ../share/dalmora
[ -s "$prefix/share/dalmora/dalmora.pdf" ] || fail "the manual is not in share/dalmora"
[ ! -e "$prefix/bin/dalmora.pdf" ] || fail "a manual beside the programs would hide the shared one"

[ -f "$prefix/share/icons/hicolor/64x64/apps/dalmora.png" ] || fail "the icon is not in the icon theme"
for edition in kelnmain kelndesk; do
  entry="$prefix/share/applications/dalmora-$edition.desktop"
  [ -f "$entry" ] || fail "no menu entry for $edition"
  desktop-file-validate "$entry" || fail "$entry is not a valid menu entry"
  grep -qx "Exec=\"$prefix/bin/$edition\"" "$entry" || fail "$entry does not start $prefix/bin/$edition"
  grep -qx "Icon=dalmora" "$entry" || fail "$entry does not show the program's icon"
done
echo "installed tree in order"

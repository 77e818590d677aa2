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

# An empty entry of a run path is the current folder: a library lying wherever the
# user happens to start a program from would be loaded in place of ours.
for binary in "$build"/bin/* "$prefix"/bin/* "$prefix"/lib/*; do
  [ -f "$binary" ] && [ "$(head -c 4 "$binary")" = $'\x7fELF' ] || continue
  runpath=$(readelf -d "$binary" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$runpath" in
    :* | *: | *::*) fail "$binary has an empty entry in its run path: '$runpath'" ;;
  esac
done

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
  # what only the modules need is not loaded at every start
  if grep -E "libQt6Network|libxlsxwriter|libzip" <<< "$libraries"; then fail "bin/$program loads at start what only a module needs"; fi
  # the libraries of windows come once the frame has been seen, each with what it links
  if grep -E "libkeln[2-7]" <<< "$libraries"; then fail "bin/$program loads its libraries of windows before its frame is seen"; fi
done
for n in 1 2 3 4 5 6 7; do
  [ -f "$prefix/lib/libkeln$n.so" ] || fail "lib/libkeln$n.so is not installed"
  [ ! -e "$prefix/bin/libkeln$n.so" ] || fail "bin/libkeln$n.so would be loaded in place of lib/libkeln$n.so"
  if env -u LD_LIBRARY_PATH ldd "$prefix/lib/libkeln$n.so" | grep -q "not found"; then fail "lib/libkeln$n.so misses a library"; fi
done
[ -f "$prefix/lib/kelncollation.so" ] || fail "the sort order for the sqlite3 shell is not installed"
# the modules loaded at their first use, and what they load in turn
for module in dalmora_export dalmora_instance; do
  [ -f "$prefix/lib/$module.so" ] || fail "lib/$module.so is not installed"
  [ ! -e "$prefix/bin/$module.so" ] || fail "bin/$module.so would be loaded in place of lib/$module.so"
  if env -u LD_LIBRARY_PATH ldd "$prefix/lib/$module.so" | grep -q "not found"; then fail "lib/$module.so misses a library"; fi
done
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
  # by its full path, so that a copy of the entry elsewhere finds it too
  grep -qx "Icon=$prefix/share/icons/hicolor/64x64/apps/dalmora.png" "$entry" || fail "$entry does not show the program's icon"
done
echo "installed tree in order"

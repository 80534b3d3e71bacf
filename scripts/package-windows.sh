#!/usr/bin/env bash
# Gathers the Windows build into a folder that runs on its own, then makes the zip and the
# installer from it:
#   scripts/package-windows.sh BUILD-DIR QT-PREFIX OUT-DIR FBCLIENT-PREFIX
# leaves OUT-DIR/zestawak-VERSION-windows-x64/ (the programs, every DLL they load, the Qt
# platform plugin and style, Qt's Polish translation qtbase_pl.qm, Firebird's client library fbclient.dll that
# scripts/build-fbclient-windows.sh built into FBCLIENT-PREFIX, the licence texts), OUT-DIR/zestawak-VERSION-windows-x64.zip and
# OUT-DIR/zestawak-VERSION-windows-x64-setup.exe.
set -euo pipefail
build=$(realpath "$1")
qt=$(realpath "$2")
out=$(realpath -m "$3")
fbclient=$(realpath "$4")
[ -f "$fbclient/bin/fbclient.dll" ] ||
  { echo "package-windows: no fbclient.dll in $fbclient/bin (scripts/build-fbclient-windows.sh)" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(zestawak VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
name=zestawak-$version-windows-x64
stage=$out/$name
objdump=x86_64-w64-mingw32-objdump
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
mingw_runtime=/usr/x86_64-w64-mingw32/lib
# Where the DLLs we ship come from; a DLL found in none of them is Windows' own.
dll_folders=("$qt/bin" "$gcc_runtime" "$mingw_runtime")

rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licencje"
cp "$build/window/zestawak.exe" "$build/round_window/zestawak-runda.exe" "$build/cli/zestawak-cli.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Loaded at run time, not imported: the import walk below does not see it. It imports only
# Windows' own DLLs (its mingw runtime is linked in).
cp "$fbclient/bin/fbclient.dll" "$stage/"
# Qt's own dialogs in Polish (the file, print and preview dialogs, the boxes' buttons): Debian's
# translation, the same on every platform, found beside the programs.
cp /usr/share/qt6/translations/qtbase_pl.qm "$stage/"

# Every DLL that a shipped file imports, and what those import in turn.
find_dll() {
  local folder
  for folder in "${dll_folders[@]}"; do
    if [ -f "$folder/$1" ]; then
      echo "$folder/$1"
      return
    fi
  done
}
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [ -e "$stage/$dll" ] && continue
    source=$(find_dll "$dll")
    [ -n "$source" ] || continue
    cp "$source" "$stage/$dll"
    pending+=("$stage/$dll")
  done < <($objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
# Build paths and symbols are of no use to the referee.
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# The licences of what is bundled: ours, Qt's (LGPL 3, with the texts Debian's copyright file
# points to), the mingw-w64 runtime's (GCC's runtime library exception, winpthreads).
cp "$here/LICENSE" "$stage/licencje/Zestawak.txt"
cp /usr/share/doc/qt6-base-dev/copyright "$stage/licencje/Qt.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licencje/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licencje/GPL-3.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$stage/licencje/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licencje/mingw-w64.txt"
# The client library's: Firebird's public licences and their usage notes, libtommath's notice,
# Debian's copyright files of both sources.
for licence in Firebird-IPL Firebird-IDPL Firebird-licence-usage Firebird-debian-copyright \
  libtommath libtommath-debian-copyright; do
  cp "$fbclient/licences/$licence.txt" "$stage/licencje/"
done
firebird_source=$(sed -n 's/^firebird_version=//p' "$here/scripts/build-fbclient-windows.sh")
tommath_source=$(sed -n 's/^tommath_version=//p' "$here/scripts/build-fbclient-windows.sh")
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
cat >"$stage/licencje/README.txt" <<TEXT
Zestawak $version for Windows bundles:

- Qt $qt_version (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport, Qt6Concurrent and the
  plug-ins), under the GNU LGPL
  version 3 (LGPL-3.txt, GPL-3.txt; copyright notices in Qt.txt). Qt is linked as DLLs, which
  may be replaced by other builds of the same version. Its source is Debian's qt6-base
  $qt_version ("apt-get source qt6-base" on Debian 12), built unchanged with Debian's patches.
- The mingw-w64 runtime: libstdc++-6.dll and libgcc_s_seh-1.dll (GCC, GPL 3 with the GCC
  Runtime Library Exception, GCC-runtime.txt) and libwinpthread-1.dll (mingw-w64.txt).
- Firebird 3.0's client library fbclient.dll, under the InterBase Public License 1.0
  (Firebird-IPL.txt) and the Initial Developer's Public License 1.0 (Firebird-IDPL.txt); see
  Firebird-licence-usage.txt and Firebird-debian-copyright.txt. It contains libtommath
  (public domain, libtommath.txt, libtommath-debian-copyright.txt) and the mingw-w64 runtime,
  linked in. Its source is Debian's firebird3.0 $firebird_source and libtommath
  $tommath_source ("apt-get source firebird3.0 libtommath" on Debian 12), built with Debian's
  patches by Zestawak's scripts/build-fbclient-windows.sh.

Zestawak's own licence: Zestawak.txt.
TEXT
# Text files read with Notepad: CRLF line endings.
sed -i 's/\r\?$/\r/' "$stage"/licencje/*.txt

# The referee's guide beside the programs, and the alias file's template (the installer also
# writes it into %APPDATA%\zestawak when there is none), with Notepad's line ends.
cp "$here/packaging/Pomoc.html" "$stage/"
sed 's/\r\?$/\r/' "$here/packaging/aliases.ini" >"$stage/aliases.ini"

(cd "$out" && zip -qr9 "$name.zip" "$name")

# The uninstaller removes exactly the files the installer put in place.
files=$out/$name-files.nsh
(
  cd "$stage"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$files"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$stage" -DFILES="$files" \
  -DOUTFILE="$out/$name-setup.exe" "$here/packaging/windows/zestawak.nsi"
rm "$files"
echo "Windows package: $out/$name.zip, $out/$name-setup.exe"

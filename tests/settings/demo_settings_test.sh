#!/usr/bin/env bash
# The demo that make-demo.sh builds is what the tool reads: its alias file, private, names the
# database file, and its user.reg gives the three settings without a damaged line.
set -euo pipefail
scripts=$1
build=$2
cli=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$scripts/make-demo.sh" "$build" "$out/demo" >/dev/null
[ -s "$out/demo/demo.fdb" ] || { echo "no database file"; exit 1; }
mode=$(stat -c %a "$out/demo/config/zestawak/aliases.ini")
[ "$mode" = 600 ] || { echo "alias file mode $mode"; exit 1; }
grep -qx "Database=$out/demo/demo.fdb" "$out/demo/config/zestawak/aliases.ini"

actual=$(XDG_CONFIG_HOME="$out/demo/config" WINEPREFIX="$out/demo/wine" "$cli" settings 2>"$out/err")
expected=$'DatabaseAlias=SCRABBLE\nByeBigPoints=0.5\nByeSmallPoints=300\nDatabaseUserName=SYSDBA'
[ "$actual" = "$expected" ] || { echo "settings printed:"; echo "$actual"; exit 1; }
# Nothing beyond the line that says where the values came from.
[ "$(cat "$out/err")" = "Źródło ustawień: plik rejestru $out/demo/wine/user.reg" ] ||
    { echo "settings complained:"; cat "$out/err"; exit 1; }

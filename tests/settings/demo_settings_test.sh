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

# The connection check passes every step on the demo, and writes nothing beside the database.
set +e
XDG_CONFIG_HOME="$out/demo/config" WINEPREFIX="$out/demo/wine" \
    FIREBIRD_LOCK="$out/demo/firebird/lock" FIREBIRD_TMP="$out/demo/firebird/tmp" \
    XDG_STATE_HOME="$out/demo/state" "$cli" diagnoza >"$out/doctor" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { echo "diagnoza exited $code:"; cat "$out/doctor"; exit 1; }
[ "$(grep -c ': OK\. ' "$out/doctor")" -eq 8 ] || { echo "diagnoza said:"; cat "$out/doctor"; exit 1; }
[ ! -e "$out/demo/state" ] || { echo "diagnoza made a state folder"; exit 1; }

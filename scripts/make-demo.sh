#!/usr/bin/env bash
# Makes the demo in OUTDIR, its tournaments played by BUILDDIR/demo/zestawak-demo-data (with
# --players N [--rounds R]: the generator's single large tournament instead):
#   OUTDIR/demo.fdb                     the manager's database (Firebird embedded, WIN1250)
#   OUTDIR/config/zestawak/aliases.ini  alias SCRABBLE -> demo.fdb, embedded
#   OUTDIR/wine/user.reg                the manager's registry values, as Wine keeps them
#   OUTDIR/firebird/lock, OUTDIR/firebird/tmp  embedded Firebird's lock and temporary folders
# Point the tool at it with XDG_CONFIG_HOME=OUTDIR/config WINEPREFIX=OUTDIR/wine
# FIREBIRD_LOCK=OUTDIR/firebird/lock FIREBIRD_TMP=OUTDIR/firebird/tmp.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILDDIR OUTDIR [--players N [--rounds R]]" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
generator="$1/demo/zestawak-demo-data"
mkdir -p "$2"
out=$(cd "$2" && pwd)
database="$out/demo.fdb"

command -v isql-fb >/dev/null || { echo "$0: isql-fb is missing (./bootstrap.sh installs it)" >&2; exit 1; }
[ -x "$generator" ] || { echo "$0: $generator is not built (cmake --build --preset dev)" >&2; exit 1; }

# Embedded Firebird's lock folder of the demo's own, not the machine's shared one: a stuck
# process elsewhere cannot stall the demo, nor the demo another database.
export FIREBIRD_LOCK="$out/firebird/lock"
export FIREBIRD_TMP="$out/firebird/tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

# A fresh database every time; an old one would keep the games of an earlier run.
rm -f "$database"
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
{
    echo "SET NAMES UTF8;"
    echo "CREATE DATABASE '${database//\'/\'\'}' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1250;"
    cat "$scripts/manager-schema.sql"
    echo "COMMIT;"
    "$generator" "${@:3}"
} >"$sql"
isql-fb -q -b -i "$sql" >/dev/null

mkdir -p "$out/config/zestawak"
aliases="$out/config/zestawak/aliases.ini"
# Created private: the tool refuses a password from an alias file that others may read.
(
    umask 077
    cat >"$aliases" <<INI
; Zestawak's database aliases: one section per alias. No Host means Firebird embedded.
[SCRABBLE]
Database=$database
Host=
Port=
CharacterSet=WIN1250
User=SYSDBA
Password=
; The players' names for the command line: first name and surname, columns of TOUR_PLAYER.
PlayerName=SIMIE,SNAZWISKO
INI
)
chmod 600 "$aliases"

mkdir -p "$out/wine"
# Wine writes non-ASCII letters of names as \x escapes of their UTF-16 code units:
# "LiczbaDużychPktZaBYE" is "LiczbaDu\x17cychPktZaBYE". 0.5 as 8 bytes, 300 as a dword.
cat >"$out/wine/user.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Software\\Literion\\Baza Danych] 1766102400
#time=1dc70a4b2c8e000
"Alias"="SCRABBLE"

[Software\\Literion\\Ustawienia] 1766102400
#time=1dc70a4b2c8e000
"LiczbaDu\x17cychPktZaBYE"=hex:00,00,00,00,00,00,e0,3f
"LiczbaMa\x142ychPktZaBYE"=dword:0000012c
REG

echo "Demo made in $out"

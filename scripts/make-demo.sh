#!/usr/bin/env bash
# Makes the demo in OUTDIR:
#   OUTDIR/demo.fdb                     the manager's database (Firebird embedded, WIN1250)
#   OUTDIR/config/zestawak/aliases.ini  alias SCRABBLE -> demo.fdb, embedded
#   OUTDIR/wine/user.reg                the manager's registry values, as Wine keeps them
# Point the tool at it with XDG_CONFIG_HOME=OUTDIR/config WINEPREFIX=OUTDIR/wine.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
database="$out/demo.fdb"

for tool in isql-fb perl; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (./bootstrap.sh installs it)" >&2; exit 1; }
done

# A fresh database every time; an old one would keep the games of an earlier run.
rm -f "$database"
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
{
    echo "SET NAMES UTF8;"
    echo "CREATE DATABASE '${database//\'/\'\'}' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1250;"
    cat "$scripts/manager-schema.sql"
    echo "COMMIT;"
    perl "$scripts/demo-data.pl"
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

#!/usr/bin/env bash
# The demo is the same every time and is a round the tool can seed: two tournaments, newest
# first, the newest with 23 players and its latest round pre-seeded with the bye credited. With
# a size, one tournament of that many players, as ready to seed.
set -euo pipefail
scripts=$1
build=$2
cli=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$build/demo/zestawak-demo-data" >"$out/first.sql"
"$build/demo/zestawak-demo-data" >"$out/second.sql"
cmp -s "$out/first.sql" "$out/second.sql" || { echo "two runs printed different data"; exit 1; }

"$scripts/make-demo.sh" "$build" "$out/demo" >/dev/null
[ -d "$out/demo/firebird/lock" ] && [ -d "$out/demo/firebird/tmp" ] || { echo "no private Firebird folders"; exit 1; }
export XDG_CONFIG_HOME="$out/demo/config" WINEPREFIX="$out/demo/wine"
export FIREBIRD_LOCK="$out/demo/firebird/lock" FIREBIRD_TMP="$out/demo/firebird/tmp"

tournaments=$("$cli" tournaments)
expected=$'* 0  Mistrzostwa Łodzi w Scrabble\n  1  Puchar Wiosny w Gdańsku'
[[ "$tournaments" == "$expected"* ]] || { echo "tournaments printed:"; echo "$tournaments"; exit 1; }

# Loaded as a seeding loads it: the pre-seeded bye's credit taken back, no result in the round.
"$cli" export >"$out/round.json"
players=$(grep -c '"tourPlayerRef"' "$out/round.json")
[ "$players" = 23 ] || { echo "$players players in the round"; exit 1; }
grep -q '"player2Ref": 0' "$out/round.json" || { echo "no earlier bye"; exit 1; }

"$cli" seed --system swiss --dry-run >"$out/seed.txt" || { echo "seed failed:"; cat "$out/seed.txt"; exit 1; }
grep -q "^Pauza (stół 12): " "$out/seed.txt" || { echo "no bye in the pairing:"; cat "$out/seed.txt"; exit 1; }

status=0
"$build/demo/zestawak-demo-data" --players 41x >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || { echo "a size that is not a number gave $status"; exit 1; }

"$scripts/make-demo.sh" "$build" "$out/large" --players 41 --rounds 3 >/dev/null
export XDG_CONFIG_HOME="$out/large/config" WINEPREFIX="$out/large/wine"
export FIREBIRD_LOCK="$out/large/firebird/lock" FIREBIRD_TMP="$out/large/firebird/tmp"
tournaments=$("$cli" tournaments)
expected=$'* 0  Turniej próbny\n\nturniej: Turniej próbny\nrunda: 4'
[ "$tournaments" = "$expected" ] || { echo "large tournaments printed:"; echo "$tournaments"; exit 1; }
"$cli" export >"$out/large.json"
players=$(grep -c '"tourPlayerRef"' "$out/large.json")
[ "$players" = 41 ] || { echo "$players players in the large round"; exit 1; }
"$cli" seed --system swiss --dry-run >"$out/large.txt" || { echo "large seed failed:"; cat "$out/large.txt"; exit 1; }
grep -q "^Pauza (stół 21): " "$out/large.txt" || { echo "no bye in the large pairing:"; cat "$out/large.txt"; exit 1; }

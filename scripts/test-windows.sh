#!/usr/bin/env bash
# The Windows build's tests under Wine, after `./bootstrap.sh windows` (or on their own):
#   scripts/test-windows.sh [BUILD-DIR [LINUX-CLI]]
# BUILD-DIR (default build/windows) holds the build and, in package/, what
# scripts/package-windows.sh gathered; LINUX-CLI (default build/dev/cli/zestawak-cli) is the
# Linux build whose JSON the Windows build must give byte for byte.
#  1. the tests of the build tree (engine, registry reader, command-line golden cases);
#  2. pair on generated rounds: the same JSON as the Linux build, line endings aside;
#  3. settings from values written with `wine reg add`, as the Linux build reads them from
#     the same prefix's user.reg;
#  4. the alias file's password used only when nobody else may read the file;
#  5. no fbclient.dll, and one too old: both programs say so (command line: exit 1; window:
#     the error box, then exit 0);
#     and the window ends at the session's end, too;
#  6. the installer installs, makes the Start-menu entry, and the uninstaller removes it all.
# Everything runs from the gathered folder, in a Wine prefix of its own, under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
build=$(realpath "${1:-$here/build/windows}")
linux_cli=$(realpath "${2:-$here/build/dev/cli/zestawak-cli}")
stage=$(find "$build/package" -maxdepth 1 -type d -name 'zestawak-*-windows-x64' | head -1)
setup=$stage-setup.exe
[ -d "$stage" ] || { echo "test-windows: nothing gathered in $build/package" >&2; exit 2; }
[ -x "$linux_cli" ] || { echo "test-windows: no Linux build at $linux_cli" >&2; exit 2; }

work=$build/test-windows
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/wine
unset WINEPATH QT_PLUGIN_PATH ISC_USER ISC_PASSWORD
run() { timeout 120 "$here/scripts/wine-run.sh" "$@"; }
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "  ok    $1"; }
fail() { failed=$((failed + 1)); echo "  FAIL  $1" >&2; }
expect() { # NAME COMMAND...: passes when the command succeeds
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
contains() { grep -qF -- "$2" "$1"; }

echo "== the build tree's tests under Wine"
# No display for these: they need none, and Wine then starts no display driver.
if env -u DISPLAY ctest --test-dir "$build" --output-on-failure -j "${ZESTAWAK_JOBS:-8}" >"$work/ctest.log" 2>&1; then
  pass "ctest: $(grep -o '[0-9]* tests failed out of [0-9]*' "$work/ctest.log" | tail -1 || true)"
else
  tail -30 "$work/ctest.log" >&2
  fail "ctest (see $work/ctest.log)"
fi

echo "== pair: the Linux build's JSON"
rounds=$work/rounds
mkdir -p "$rounds"
python3 - "$rounds" <<'PY'
import json, random, sys
out = sys.argv[1]
rng = random.Random(20261222)
for n in range(30):
    count = rng.randint(2, 40)
    refs = rng.sample(range(100, 999), count)
    played = rng.randint(0, min(8, count - 1))
    games, points = [], {r: [0.0, 0] for r in refs}
    for round_nr in range(1, played + 1):
        order = refs[:]
        rng.shuffle(order)
        table = 1
        while len(order) >= 2:
            a, b = order.pop(), order.pop()
            games.append({"roundRef": round_nr, "tableNr": table, "player1Ref": a, "player2Ref": b})
            winner = rng.choice([a, b, None])
            for r in (a, b):
                points[r][0] += 0.5 if winner is None else (1.0 if r == winner else 0.0)
                points[r][1] += rng.randint(250, 550)
            table += 1
        if order:
            games.append({"roundRef": round_nr, "tableNr": table, "player1Ref": order[0], "player2Ref": 0})
            points[order[0]][0] += 1.0
            points[order[0]][1] += 300
    players = [{"tourPlayerRef": r, "startNr": i + 1, "rank": float(rng.randint(90, 180)),
                "bigPoints": points[r][0], "smallPoints": points[r][1], "gamesPlayed": played,
                "scalps": rng.randint(0, 2000)} for i, r in enumerate(refs)]
    rng.shuffle(players)
    with open(f"{out}/round-{n:02d}.json", "w") as f:
        json.dump({"tournamentRef": n + 1, "players": players, "earlierGames": games}, f)
PY
for case_dir in "$here"/tests/cli/cases/*/; do
  [ -f "$case_dir/input.json" ] && cp "$case_dir/input.json" "$rounds/case-$(basename "$case_dir").json"
done
differences=0
comparisons=0
cd "$rounds"
for round in *.json; do
  for system in swiss halves dubov danish; do
    linux_code=0
    windows_code=0
    "$linux_cli" pair --system "$system" --json "$round" >"$work/linux.out" 2>/dev/null || linux_code=$?
    run "$stage/zestawak-cli.exe" pair --system "$system" --json "$round" >"$work/windows.out" \
      2>/dev/null || windows_code=$?
    tr -d '\r' <"$work/windows.out" >"$work/windows.lf"
    comparisons=$((comparisons + 1))
    if [ "$linux_code" != "$windows_code" ] || ! cmp -s "$work/linux.out" "$work/windows.lf"; then
      differences=$((differences + 1))
      echo "    differs: $round --system $system (exit $linux_code / $windows_code)" >&2
    fi
  done
done
cd "$work"
expect "pair: $comparisons runs over $(ls "$rounds" | wc -l) rounds, $differences differing" \
  test "$differences" -eq 0

echo "== settings written with wine reg add"
run reg add 'HKCU\Software\Literion\Baza Danych' /v Alias /t REG_SZ /d 'Turniej Łódź 2026' /f >/dev/null
run reg add 'HKCU\Software\Literion\Ustawienia' /v 'LiczbaDużychPktZaBYE' /t REG_BINARY \
  /d 000000000000f03f /f >/dev/null
run reg add 'HKCU\Software\Literion\Ustawienia' /v 'LiczbaMałychPktZaBYE' /t REG_DWORD /d 250 /f >/dev/null
run "$stage/zestawak-cli.exe" settings >"$work/settings.out" 2>"$work/settings.err" || true
tr -d '\r' <"$work/settings.out" >"$work/settings.windows"
wineserver -w
mkdir -p "$work/no-config"
XDG_CONFIG_HOME=$work/no-config "$linux_cli" settings --registry "$WINEPREFIX/user.reg" \
  >"$work/settings.linux" 2>/dev/null || true
expect "settings: alias with Polish letters" contains "$work/settings.windows" "DatabaseAlias=Turniej Łódź 2026"
expect "settings: 8-byte bye big points" contains "$work/settings.windows" "ByeBigPoints=1"
expect "settings: 32-bit bye small points" contains "$work/settings.windows" "ByeSmallPoints=250"
expect "settings: as the Linux build reads the same prefix's user.reg" \
  cmp -s "$work/settings.windows" "$work/settings.linux"

echo "== the alias file's password"
appdata=$(run cmd /c 'echo %APPDATA%' | tr -d '\r')
aliases_dir=$(run winepath -u "$appdata" | tr -d '\r')/zestawak
mkdir -p "$aliases_dir"
printf '[%s]\r\nDatabase=C:\\turnieje\\scrabble.fdb\r\nUser=SEDZIA\r\nPassword=tajne\r\n' \
  'Turniej Łódź 2026' >"$aliases_dir/aliases.ini"
# Wine makes the file's access list from its Unix permissions.
chmod 644 "$aliases_dir/aliases.ini"
code=0
run "$stage/zestawak-cli.exe" settings >"$work/acl-open.out" 2>&1 || code=$?
expect "readable by others: the password is refused, exit 1" test "$code" -eq 1
expect "readable by others: the message says how to fix it" contains "$work/acl-open.out" "icacls"
chmod 600 "$aliases_dir/aliases.ini"
code=0
run "$stage/zestawak-cli.exe" settings >"$work/acl-private.out" 2>&1 || code=$?
expect "private to its owner: used, exit 0" test "$code" -eq 0
expect "private to its owner: the file's user" contains "$work/acl-private.out" "DatabaseUserName=SEDZIA"
rm -rf "$aliases_dir"

# The window under Wine's own display driver: its error box titled "Zestawak" is closed as the
# referee closes it; the program must then end, with exit code 0.
window_ends_after_its_box() { # FOLDER NAME
  local code=0 closed=0 pid
  run "$1/zestawak.exe" >"$work/window.out" 2>&1 &
  pid=$!
  run "$build/tests/windows/close_window.exe" Zestawak 60 || closed=$?
  wait "$pid" || code=$?
  expect "$2: the window shows its error box" test "$closed" -eq 0
  expect "$2: the window ends with exit code 0" test "$code" -eq 0
}
# Log-off while the box is open: the window ends, with exit code 0, without anyone closing it.
window_ends_at_session_end() { # FOLDER NAME
  local code=0 sent=0 pid
  run "$1/zestawak.exe" >"$work/window.out" 2>&1 &
  pid=$!
  run "$build/tests/windows/close_window.exe" --end-session Zestawak 60 || sent=$?
  wait "$pid" || code=$?
  expect "$2: the session's end reached the window" test "$sent" -eq 0
  expect "$2: at the session's end the window ends with exit code 0" test "$code" -eq 0
}
cli_says() { # FOLDER NAME TEXT
  local code=0
  run "$1/zestawak-cli.exe" tournaments >"$work/cli.out" 2>&1 || code=$?
  expect "$2: the command line exits 1" test "$code" -eq 1
  expect "$2: the command line names fbclient.dll and says what to do" \
    contains "$work/cli.out" "$3"
  contains "$work/cli.out" "skopiować" || fail "$2: no advice in: $(cat "$work/cli.out")"
}

echo "== no fbclient.dll"
cli_says "$stage" "no client" "(plik fbclient.dll)"
window_ends_after_its_box "$stage" "no client"
window_ends_at_session_end "$stage" "no client"

echo "== a client library too old"
old=$work/old-client
cp -r "$stage" "$old"
cp "$build/tests/windows/old-client/fbclient.dll" "$old/"
cli_says "$old" "old client" "jest za stara"
window_ends_after_its_box "$old" "old client"

echo "== installer and uninstaller"
run "$setup" /S
wineserver -w
local_appdata=$(run winepath -u "$(run cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')" | tr -d '\r')
installed=$local_appdata/Programs/Zestawak
start_menu=$(run winepath -u "$appdata" | tr -d '\r')/Microsoft/Windows/Start\ Menu/Programs/Zestawak.lnk
expect "installer: both programs and their DLLs" test -f "$installed/zestawak.exe" -a \
  -f "$installed/zestawak-cli.exe" -a -f "$installed/Qt6Widgets.dll" -a -f "$installed/platforms/qwindows.dll"
expect "installer: the licence texts" test -f "$installed/licencje/LGPL-3.txt"
expect "installer: the Start-menu entry" test -f "$start_menu"
code=0
run "$installed/zestawak-cli.exe" pair --system halves --json "$rounds/round-01.json" >/dev/null 2>&1 || code=$?
expect "installer: the installed command line runs" test "$code" -eq 0
run "$installed/Odinstaluj.exe" /S
sleep 1
wineserver -w
expect "uninstaller: removes the programs and the entry" test ! -e "$installed/zestawak.exe" -a ! -e "$start_menu"

echo "Windows tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

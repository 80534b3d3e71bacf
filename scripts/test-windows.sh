#!/usr/bin/env bash
# The Windows build's tests under Wine, after `./bootstrap.sh windows` (or on their own):
#   scripts/test-windows.sh [BUILD-DIR [LINUX-CLI]]
# BUILD-DIR (default build/windows) holds the build and, in package/, what
# scripts/package-windows.sh gathered; LINUX-CLI (default build/dev/cli/zestawak-cli) is the
# Linux build whose JSON the Windows build must give byte for byte.
#  1. the tests of the build tree (engine, registry reader, command-line golden cases, the
#     store's tests against the Linux Firebird 3 server this script starts);
#  2. pair on generated rounds: the same JSON as the Linux build, line endings aside;
#  3. settings from values written with `wine reg add`, as the Linux build reads them from
#     the same prefix's user.reg;
#  4. the alias file's password used only when nobody else may read the file;
#  5. no fbclient.dll, one too old, one that gives no interface: both programs say so (command
#     line: exit 1; window: the error box, then exit 0); and the window ends at the session's
#     end, too;
#  6. DLLs are taken only from the program's folder and the system's: a client, or a DLL the
#     client imports, lying in the current folder or on PATH is not loaded;
#  7. the command line from the zip, with the client it ships, against a Linux Firebird 3
#     server this script starts: every database command, Polish names, an impossible round,
#     and the database afterwards row for row as the Linux build leaves a copy of it;
#  8. the window from the zip on a server database: its header, a seeding done with the keyboard
#     alone (the database then as the Linux build seeds a copy), and on a stopped server its
#     start-up error box and exit code 0;
#  9. the round window from the zip on a server database: the tournament and round it starts on,
#     every system's preview and their comparison, tabs switched by their letters, the pairing
#     shown written after its question with its repeats and runs (the database then as the Linux
#     build seeds a copy with the same system),
#     and a PDF saved with Ctrl+S (Ctrl+P too, though Wine has no printer to show a dialog for);
# 10. the first start: an alias with no section (no alias file, or one without it) and no such
#     database file: both programs name the alias file and the missing section in Polish;
# 11. diagnoza from the zip against Linux servers set up with Srp and with the older login
#     (WireCrypt Enabled, Disabled, Required), and with no Host= and no local server;
# 12. the installer installs (the client library too), makes the Start-menu entries, writes the
#     alias file's template on a fresh prefix and keeps an edited one, the installed command line
#     seeds a server database, and the uninstaller removes it all but the user's alias file.
# Everything runs from the gathered folder, in a Wine prefix of its own, under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
build=$(realpath "${1:-$here/build/windows}")
linux_cli=$(realpath "${2:-$here/build/dev/cli/zestawak-cli}")
stage=$(find "$build/package" -maxdepth 1 -type d -name 'zestawak-*-windows-x64' | head -1)
installer=$stage-setup.exe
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

# A Linux Firebird 3 server of this run's own, for the store's tests and the programs.
password=wine-test-$RANDOM$RANDOM
read -r fb_port fb_pid < <("$here/scripts/private-firebird.sh" "$work/fbserver" "$password")
trap 'kill "$fb_pid" 2>/dev/null || true' EXIT
export ZESTAWAK_TEST_SERVER_PORT=$fb_port ZESTAWAK_TEST_SERVER_PASSWORD=$password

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
expect "readable by others: the advice names the file with backslashes" \
  contains "$work/acl-open.out" 'icacls "'"$appdata"'\zestawak\aliases.ini" /inheritance:r'
expect "readable by others: the advice works in PowerShell too (no %USERNAME%)" \
  sh -c '! grep -q "%USERNAME%" "$1"' - "$work/acl-open.out"
# Wine reports a file of another Unix user as owned by another account.
chown nobody "$aliases_dir/aliases.ini"
code=0
run "$stage/zestawak-cli.exe" settings >"$work/acl-owner.out" 2>&1 || code=$?
expect "owned by another account: refused, exit 1" test "$code" -eq 1
expect "owned by another account: re-create it from a normal prompt" \
  contains "$work/acl-owner.out" 'copy "'"$appdata"'\zestawak\aliases.ini" "'"$appdata"'\zestawak\aliases.ini.nowy"'
chown "$(id -u)" "$aliases_dir/aliases.ini"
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
# The zip's folder without the client it ships.
bare=$work/no-client
cp -r "$stage" "$bare"
rm "$bare/fbclient.dll"
cli_says "$bare" "no client" "(plik fbclient.dll)"
window_ends_after_its_box "$bare" "no client"
window_ends_at_session_end "$bare" "no client"

echo "== a client library too old, or one that gives no interface"
old=$work/old-client
cp -r "$bare" "$old"
cp "$build/tests/windows/old-client/fbclient.dll" "$old/"
cli_says "$old" "old client" "jest za stara"
window_ends_after_its_box "$old" "old client"
null_master=$work/null-master-client
cp -r "$bare" "$null_master"
cp "$build/tests/windows/null-master-client/fbclient.dll" "$null_master/"
cli_says "$null_master" "client giving no interface" "jest za stara"

echo "== DLLs only from the program's folder and the system's"
# A client in the current folder and one on PATH: neither is taken.
planted=$work/planted
mkdir -p "$planted/current" "$planted/on-path"
cp "$build/tests/windows/old-client/fbclient.dll" "$planted/current/"
cp "$build/tests/windows/old-client/fbclient.dll" "$planted/on-path/"
on_path="Z:${planted//\//\\}\\on-path"
cd "$planted/current"
WINEPATH=$on_path cli_says "$bare" "client only in the current folder and on PATH" \
  "(plik fbclient.dll)"
# A client beside the program whose import lies only in the current folder and on PATH.
importing=$work/importing-client
cp -r "$bare" "$importing"
cp "$build/tests/windows/marker-importing-client/fbclient.dll" "$importing/"
cp "$build/tests/windows/search-marker/zestawak_search_marker.dll" "$planted/current/"
cp "$build/tests/windows/search-marker/zestawak_search_marker.dll" "$planted/on-path/"
WINEPATH=$on_path cli_says "$importing" \
  "the client's import only in the current folder and on PATH" "Nie udało się wczytać"
# A client beside the program that loads, once called, a DLL lying only there (exit 77 if found).
late=$work/late-loading-client
cp -r "$bare" "$late"
cp "$build/tests/windows/late-loading-client/fbclient.dll" "$late/"
WINEPATH=$on_path cli_says "$late" "a DLL the client loads later, only in the current folder and on PATH" \
  "jest za stara"
cd "$work"
rm -rf "$planted"

echo "== the command line against a Firebird server"
# The zip's own client and no other in the prefix.
expect "no client library anywhere in the Wine prefix" \
  test -z "$(find "$WINEPREFIX" -iname fbclient.dll -print -quit)"
# The demo's tournaments (WIN1250, Polish names), and an older one whose last round cannot be
# paired: 601 has met 602, 603 and 604, and 605 sits out by the rule.
scenario=$work/scenario
"$here/scripts/make-demo.sh" "$(dirname "$(dirname "$linux_cli")")" "$scenario" >/dev/null
FIREBIRD_LOCK=$scenario/firebird/lock FIREBIRD_TMP=$scenario/firebird/tmp isql-fb -q -b \
  -ch UTF8 "$scenario/demo.fdb" <<'SQL'
INSERT INTO TOURNAMENT VALUES (13, 'Turniej o Złotą Żabę w Łęcznej', '2025-01-11');
INSERT INTO ROUND VALUES (61, 13, 1, 0);
INSERT INTO ROUND VALUES (62, 13, 2, 0);
INSERT INTO ROUND VALUES (63, 13, 3, 0);
INSERT INTO ROUND VALUES (64, 13, 4, 0);
INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, DAKTRANK, DDP, NMP,
  NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES (601, 13, 1, 1, 150, 3, 1200, 300, 3, 0, 'Łucja', 'Ćwiklińska');
INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, DAKTRANK, DDP, NMP,
  NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES (602, 13, 1, 2, 140, 2, 1100, 100, 3, 0, 'Źenon', 'Gąsiorowski');
INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, DAKTRANK, DDP, NMP,
  NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES (603, 13, 1, 3, 130, 1.5, 1000, 0, 3, 0, 'Żaneta', 'Śmigielska');
INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, DAKTRANK, DDP, NMP,
  NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES (604, 13, 1, 4, 120, 1, 900, -100, 3, 0, 'Ignacy', 'Jóźwiak');
INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, DAKTRANK, DDP, NMP,
  NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES (605, 13, 1, 5, 110, 0.5, 600, -300, 3, 0, 'Bożena', 'Kołłątaj');
INSERT INTO GAME VALUES (9001, 13, 61, 1, 601, 603, 400, 300);
INSERT INTO GAME VALUES (9002, 13, 61, 2, 604, 605, 400, 300);
INSERT INTO GAME VALUES (9003, 13, 61, 3, 602, 0, 300, 0);
INSERT INTO GAME VALUES (9004, 13, 62, 1, 601, 602, 400, 300);
INSERT INTO GAME VALUES (9005, 13, 62, 2, 603, 605, 400, 300);
INSERT INTO GAME VALUES (9006, 13, 62, 3, 604, 0, 300, 0);
INSERT INTO GAME VALUES (9007, 13, 63, 1, 601, 604, 400, 300);
INSERT INTO GAME VALUES (9008, 13, 63, 2, 602, 605, 400, 300);
INSERT INTO GAME VALUES (9009, 13, 63, 3, 603, 0, 300, 0);
INSERT INTO GAME VALUES (9010, 13, 64, 1, 601, 602, 0, 0);
INSERT INTO GAME VALUES (9011, 13, 64, 2, 603, 604, 0, 0);
INSERT INTO GAME VALUES (9012, 13, 64, 3, 605, 0, 300, 0);
COMMIT;
SQL
# Two copies of one scenario: the Windows build works on one, the Linux build on the other.
for side in windows linux original; do
  cp "$scenario/demo.fdb" "$work/$side.fdb"
done
# Every row of the four tables, in key order, as the server gives them in UTF-8.
dump_database() { # FILE
  isql-fb -q -user SYSDBA -password "$password" -ch UTF8 "127.0.0.1/$fb_port:$1" <<'SQL'
SET LIST ON;
SELECT * FROM TOURNAMENT ORDER BY LTOURNAMENTREF;
SELECT * FROM ROUND ORDER BY LROUNDREF;
SELECT * FROM TOUR_PLAYER ORDER BY LTOURPLAYERREF;
SELECT * FROM GAME ORDER BY LGAMEREF;
SQL
}
alias_section() { # DATABASE: the alias file's section, for either build
  printf '[Turniej Łódź 2026]\nDatabase=%s\nHost=127.0.0.1\nPort=%s\nCharacterSet=WIN1250\n' "$1" "$fb_port"
  printf 'User=SYSDBA\nPassword=%s\nPlayerName=SIMIE,SNAZWISKO\n' "$password"
}
mkdir -p "$aliases_dir" "$work/linux-config/zestawak" "$work/linux-state"
alias_section "$work/windows.fdb" | sed 's/$/\r/' >"$aliases_dir/aliases.ini"
chmod 600 "$aliases_dir/aliases.ini"
alias_section "$work/linux.fdb" >"$work/linux-config/zestawak/aliases.ini"
chmod 600 "$work/linux-config/zestawak/aliases.ini"
# The same registry for both: the Windows build reads the prefix's registry, the Linux build
# the prefix's user.reg; the bye credit the demo's pre-seeded rounds were made with.
run reg add 'HKCU\Software\Literion\Ustawienia' /v 'LiczbaDużychPktZaBYE' /t REG_BINARY \
  /d 000000000000e03f /f >/dev/null
run reg add 'HKCU\Software\Literion\Ustawienia' /v 'LiczbaMałychPktZaBYE' /t REG_DWORD /d 300 /f >/dev/null
wineserver -w
linux_run() {
  XDG_CONFIG_HOME=$work/linux-config XDG_STATE_HOME=$work/linux-state "$linux_cli" "$@"
}
session=$work/session
mkdir -p "$session"
step=0
same_time='s/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/YYYY-MM-DD hh:mm:ss/g'
# Runs one command on both builds; the same exit code and output, line endings aside.
both() { # EXPECTED-EXIT-CODE ARGUMENTS...
  local expected=$1 linux_code=0 windows_code=0 name
  shift
  step=$((step + 1))
  name=$(printf '%02d' "$step")
  linux_run "$@" >"$session/$name.out.linux" 2>"$session/$name.linux.err" || linux_code=$?
  # CSV has CRLF line ends on Linux too; the journal's times differ by when each build ran.
  tr -d '\r' <"$session/$name.out.linux" | sed -E "$same_time" >"$session/$name.linux"
  run "$stage/zestawak-cli.exe" "$@" >"$session/$name.out" 2>"$session/$name.err" ||
    windows_code=$?
  tr -d '\r' <"$session/$name.out" | sed -E "$same_time" >"$session/$name.windows"
  tr -d '\r' <"$session/$name.err" >"$session/$name.windows.err"
  expect "server: $* (exit $expected, as the Linux build)" \
    test "$windows_code" -eq "$expected" -a "$linux_code" -eq "$expected"
  if ! cmp -s "$session/$name.linux" "$session/$name.windows"; then
    fail "server: $*: the output differs from the Linux build's:"
    diff "$session/$name.linux" "$session/$name.windows" | head -20 >&2 || true
  fi
}
last() { echo "$session/$(printf '%02d' "$step").windows"; }
last_err() { echo "$session/$(printf '%02d' "$step").windows.err"; }
both 0 tournaments
expect "server: the tournaments' Polish names" contains "$(last)" "Mistrzostwa Łodzi w Scrabble"
expect "server: an older tournament's Polish name" contains "$(last)" "Turniej o Złotą Żabę w Łęcznej"
both 5 check
expect "server: check lists the pre-seeding's repeats" contains "$(last)" "powtórka (runda"
both 0 seed --system halves --dry-run
expect "server: the players' Polish names" contains "$(last)" "Małgorzata Żurawska"
expect "server: the dry run wrote nothing" cmp -s <(dump_database "$work/windows.fdb") \
  <(dump_database "$work/original.fdb")
both 0 seed --system halves
for format in text csv html; do
  both 0 show --format "$format"
  expect "server: show --format $format has the Polish names" contains "$(last)" "Żurawska"
done
both 0 show --format json
both 0 sprawdź
expect "server: check says which system the round just written equals" \
  contains "$(last)" "Runda jest taka, jak rozstawia ją system Połówkowy."
both 0 undo
expect "server: undo gave back the database as it was" cmp -s <(dump_database "$work/windows.fdb") \
  <(dump_database "$work/original.fdb")
both 0 seed --system swiss
both 3 seed --system swiss --tournament 2 --dry-run
expect "server: the impossible round's explanation" contains "$(last)" "--bye"
both 3 seed --system swiss --tournament 2
expect "server: the impossible round says so" contains "$(last)" "Nie udało się znaleźć rozstawienia"
both 0 export --tournament 2
cd "$session"
cp "$(last)" impossible.json
both 3 pair --system swiss impossible.json
cd "$work"
dump_database "$work/windows.fdb" >"$work/windows.rows"
dump_database "$work/linux.fdb" >"$work/linux.rows"
dump_database "$work/original.fdb" >"$work/original.rows"
expect "server: the database row for row as the Linux build leaves its copy" \
  cmp -s "$work/windows.rows" "$work/linux.rows"
expect "server: and seeded" test -s "$work/windows.rows" -a -n "$(cmp "$work/windows.rows" "$work/original.rows" || true)"
expect "server: Polish names written back as they were read" contains "$work/windows.rows" "Kołłątaj"

echo "== the window against a Firebird server"
# The zip's window as the referee uses it: it starts on the server database, shows the header
# and seeds with the keyboard alone; the database afterwards as the Linux build leaves a copy
# seeded with the same system. Qt paints its controls itself, so a Qt plugin of the tests
# records what they show (tests/windows/window_probe.cpp).
probe_plugins="Z:${build//\//\\}\\tests\\windows\\window-probe"
window_run() { # RECORD PROGRAM: the window, what it shows recorded in RECORD
  # Wine keeps the host's QT_* variables from Windows programs; WINEQT_* reach them as QT_*.
  WINEQT_PLUGIN_PATH=$probe_plugins WINEQT_QPA_GENERIC_PLUGINS="zestawakwindowprobe:Z:${1//\//\\}" \
    run "$2"
}
shows() { # RECORD KIND NAME TEXT: waits, at most 60 s, for the window to show TEXT in NAME
  local line _
  line=$(printf '%s\t%s\t%s' "$2" "$3" "$4")
  for _ in $(seq 600); do
    grep -qxF -- "$line" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "    not shown: $2 $3 \"$4\"; the window showed:" >&2
  sed 's/^/      /' "$1" >&2 2>/dev/null || true
  return 1
}
press() { run "$build/tests/windows/press_keys.exe" "$@" || true; }
cp "$work/original.fdb" "$work/window.fdb"
cp "$work/original.fdb" "$work/window-linux.fdb"
alias_section "$work/window.fdb" | sed 's/$/\r/' >"$aliases_dir/aliases.ini"
shown=$work/window-shown.txt
window_code=0
window_run "$shown" "$stage/zestawak.exe" >"$work/window.out" 2>&1 &
window_pid=$!
expect "window: the header names the newest tournament, in Polish" \
  shows "$shown" label lbTourName "turniej: Mistrzostwa Łodzi w Scrabble"
expect "window: the header gives its latest round" shows "$shown" label lbRound "runda: 5"
expect "window: the focus starts on the system list, at Połówkowy" eval \
  'shows "$shown" focus cbSystem "" && shows "$shown" list cbSystem "Połówkowy"'
if command -v import >/dev/null; then
  import -window root "$work/window.png" 2>/dev/null || true
fi
press Zestawak 30 End Tab
expect "window: End chooses the list's last system" shows "$shown" list cbSystem "Duńczyk"
expect "window: Tab goes on to the seed button" shows "$shown" focus btSeed ""
press Zestawak 30 Enter
closed=0
run "$build/tests/windows/close_window.exe" --print-text Ok 120 >"$work/window-seeded.txt" || closed=$?
expect "window: Enter on the button seeds, and the box says so" eval \
  'test "$closed" -eq 0 && contains "$work/window-seeded.txt" "Rozstawienie utworzone"'
closed=0
run "$build/tests/windows/close_window.exe" Zestawak 30 || closed=$?
wait "$window_pid" || window_code=$?
expect "window: closed, it ends with exit code 0" test "$closed" -eq 0 -a "$window_code" -eq 0
alias_section "$work/window-linux.fdb" >"$work/linux-config/zestawak/aliases.ini"
linux_run seed --system danish >/dev/null 2>&1 || true
dump_database "$work/window.fdb" >"$work/window.rows"
expect "window: the database row for row as the Linux build seeds its copy" \
  cmp -s "$work/window.rows" <(dump_database "$work/window-linux.fdb")
expect "window: and seeded" test -n "$(cmp "$work/window.rows" "$work/original.rows" || true)"
# The window journals its seeding as the command line does: undo gives the database back.
code=0
run "$stage/zestawak-cli.exe" undo >"$work/window-undo.out" 2>&1 || code=$?
expect "window: the command line's undo takes back the window's seeding" eval \
  'test "$code" -eq 0 && cmp -s <(dump_database "$work/window.fdb") "$work/original.rows"'

echo "== the window on a stopped server"
read -r stopped_port stopped_pid < <("$here/scripts/private-firebird.sh" "$work/fbserver-stopped" "$password")
kill "$stopped_pid"
for _ in $(seq 100); do
  python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' \
    "$stopped_port" 2>/dev/null || break
  sleep 0.1
done
alias_section "$work/window.fdb" | sed "s/^Port=.*/Port=$stopped_port/; s/\$/\r/" >"$aliases_dir/aliases.ini"
code=0
run "$stage/zestawak-cli.exe" tournaments >"$work/stopped-cli.out" 2>&1 || code=$?
expect "stopped server: the command line exits 1" test "$code" -eq 1
window_code=0
closed=0
run "$stage/zestawak.exe" >"$work/window.out" 2>&1 &
window_pid=$!
run "$build/tests/windows/close_window.exe" --print-text Zestawak 60 >"$work/stopped-window.txt" || closed=$?
wait "$window_pid" || window_code=$?
expect "stopped server: the window shows its start-up error box" test "$closed" -eq 0
# The command line's message less its "zestawak-cli tournaments: błąd bazy danych: " before it.
tr -d '\r' <"$work/stopped-cli.out" | sed '1s/^[^:]*: [^:]*: //' >"$work/stopped-said.txt"
expect "stopped server: the box says what the command line says" eval \
  'test -s "$work/stopped-said.txt" && tr -d "\r" <"$work/stopped-window.txt" | grep -qxFf "$work/stopped-said.txt"'
expect "stopped server: the box names the server's port" contains "$work/stopped-window.txt" "$stopped_port"
expect "stopped server: the window ends with exit code 0" test "$window_code" -eq 0

echo "== bounded waits: a server that takes the connection and never answers, a host that never does"
silent_port() { # takes|never-takes: prints the port, then holds it until killed
  python3 - "$1" <<'PY'
import socket, sys, time
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
held = []
if sys.argv[1] == "never-takes":
    # A one-place queue kept full: the system drops every further connection request.
    listener.listen(0)
    held.append(socket.create_connection(listener.getsockname()))
else:
    listener.listen(8)
print(listener.getsockname()[1], flush=True)
while True:
    if sys.argv[1] == "takes":
        held.append(listener.accept()[0])
    else:
        time.sleep(60)
PY
}
for kind in takes never-takes; do
  coproc silent { silent_port "$kind"; }
  read -r silent_port_number <&"${silent[0]}"
  {
    printf '[Turniej Łódź 2026]\r\nDatabase=/nowhere/scrabble.fdb\r\nHost=127.0.0.1\r\n'
    printf 'Port=%s\r\nUser=SYSDBA\r\nPassword=%s\r\nConnectTimeout=2\r\n' "$silent_port_number" "$password"
  } >"$aliases_dir/aliases.ini"
  code=0
  run "$stage/zestawak-cli.exe" tournaments >"$work/silent-$kind.out" 2>&1 || code=$?
  kill "$silent_PID" 2>/dev/null || true
  wait "$silent_PID" 2>/dev/null || true
  expect "silent server ($kind): the command line gives up, exit 1" test "$code" -eq 1
  expect "silent server ($kind): and names the server and the timeout" \
    contains "$work/silent-$kind.out" "w ciągu 2 s (ConnectTimeout"
done

echo "== the server killed in the middle of a seeding"
# A large round, so that the seeding's statements are still going when the server dies. Whenever
# the kill lands, the database must be as before or fully seeded, never in between.
big=$work/big
"$here/scripts/make-demo.sh" "$(dirname "$(dirname "$linux_cli")")" "$big" --players 600 >/dev/null
cp "$big/demo.fdb" "$work/killed.fdb"
cp "$big/demo.fdb" "$work/killed-linux.fdb"
dump_database "$work/killed.fdb" >"$work/killed-before.rows"
alias_section "$work/killed.fdb" | sed 's/$/\r/' >"$aliases_dir/aliases.ini"
run "$stage/zestawak-cli.exe" seed --system swiss >"$work/killed.out" 2>&1 &
seeding=$!
sleep 1
kill -9 "$fb_pid"
wait "$seeding" || true
read -r fb_port fb_pid < <("$here/scripts/private-firebird.sh" "$work/fbserver-again" "$password")
dump_database "$work/killed.fdb" >"$work/killed-after.rows"
alias_section "$work/killed-linux.fdb" >"$work/linux-config/zestawak/aliases.ini"
linux_run seed --system swiss >/dev/null 2>&1 || true
dump_database "$work/killed-linux.fdb" >"$work/killed-seeded.rows"
expect "killed server: the database as before or fully seeded" eval \
  'cmp -s "$work/killed-after.rows" "$work/killed-before.rows" || cmp -s "$work/killed-after.rows" "$work/killed-seeded.rows"'
if cmp -s "$work/killed-after.rows" "$work/killed-before.rows"; then
  echo "        (the kill came before the commit: $(tr -d '\r' <"$work/killed.out" | tail -1))"
else
  echo "        (the seeding had committed before the kill)"
fi

echo "== the round window against a Firebird server"
# The zip's round window as the referee uses it, by keyboard alone: it starts on the server
# database, previews the round with every system, switches between them with the tabs' letters,
# writes the pairing shown after its Polish question, and the database afterwards is as the
# Linux build seeds a copy with the same system.
shows_matching() { # RECORD KIND NAME PATTERN: as shows, TEXT an extended regular expression
  local _
  for _ in $(seq 600); do
    grep -qE -- "^$2	$3	$4\$" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "    not shown: $2 $3 /$4/; the window showed:" >&2
  sed 's/^/      /' "$1" >&2 2>/dev/null || true
  return 1
}
round_title="Zestawak — runda"
cp "$work/original.fdb" "$work/round.fdb"
cp "$work/original.fdb" "$work/round-linux.fdb"
mkdir -p "$aliases_dir"
alias_section "$work/round.fdb" | sed 's/$/\r/' >"$aliases_dir/aliases.ini"
chmod 600 "$aliases_dir/aliases.ini"
shown=$work/round-shown.txt
window_code=0
window_run "$shown" "$stage/zestawak-runda.exe" >"$work/round.out" 2>&1 &
window_pid=$!
expect "round window: its title" shows "$shown" window RoundWindow "$round_title"
expect "round window: starts on the newest tournament, in Polish" \
  shows "$shown" list tournaments "Mistrzostwa Łodzi w Scrabble"
expect "round window: beside the tournament, its latest round" \
  shows "$shown" label header "runda 5"
expect "round window: the preview of every system, nothing written" \
  shows "$shown" text status "Podgląd rozstawienia wszystkimi systemami; nic nie zapisano."
for caption in "&Runda w bazie" "Porówna&nie" "&Szwajcar" "&Połówkowy" "&Dubov" "Duńczy&k"; do
  expect "round window: the tab $caption" shows "$shown" tab tabs "$caption"
done
expect "round window: no undo tab before an undo is asked" \
  sh -c '! grep -qF "Po co&fnięciu" "$1"' - "$shown"
expect "round window: it opens on the round in the database" shows "$shown" shown tabs "&Runda w bazie"
expect "round window: the check's findings above the round in the database" \
  shows_matching "$shown" items findings "Odstępstwo: Stół [0-9]+: powtórka \(runda [0-9]+\).*"
press "$round_title" 30 Alt+N
expect "round window: Alt+N compares the systems side by side" eval \
  'shows "$shown" shown tabs "Porówna&nie" && shows_matching "$shown" table comparisonTable "[1-9][0-9]*"'
press "$round_title" 30 Alt+K
expect "round window: Alt+K shows Duńczyk's pairing" eval \
  'shows "$shown" shown tabs "Duńczy&k" && shows_matching "$shown" table table_danish "[1-9][0-9]*"'
press "$round_title" 30 Alt+D
expect "round window: Alt+D shows Dubov's pairing, unwritten" eval \
  'shows "$shown" shown tabs "&Dubov" && shows_matching "$shown" label "" "Podgląd: [1-9][0-9]* stoł(y|ów), (bez powtórek|[1-9][0-9]* powtór(ka|ki|ek)); nic nie zapisano\."'
wishes_title="Listy unikania i stałe stoły — Mistrzostwa Łodzi w Scrabble"
press "$round_title" 30 Alt+E
expect "round window: Alt+E opens the tournament's avoid lists and fixed tables" \
  shows "$shown" window wishesDialog "$wishes_title"
if command -v import >/dev/null; then
  import -window root "$work/wishes.png" 2>/dev/null || true
fi
press "$wishes_title" 30 Escape
expect "round window: Esc closes them, and the window says nothing changed" \
  shows "$shown" text status "Listy unikania i stałe stoły bez zmian; nic nie zapisano."
press "$round_title" 30 Alt+Z
expect "round window: Alt+Z asks first, naming the system, tournament, round, repeats and runs" \
  shows "$shown" label qt_msgbox_label 'Zapisać w bazie rozstawienie systemem Dubov?\n\nTurniej: Mistrzostwa Łodzi w Scrabble\nRunda: 5\nbez powtórek\nnr 8 zaczyna 3. raz z rzędu (stół 9)'
press "$round_title" 30 Alt+T
expect "round window: Tak writes it, and the window says so" \
  shows_matching "$shown" text status ".* \(system Dubov\)\. Zapisano w bazie: .* proszę nacisnąć „Cofnij ostatnie rozstawienie”\."
expect "round window: after the write it shows the round in the database" \
  shows "$shown" shown tabs "&Runda w bazie"
closed=0
run "$build/tests/windows/close_window.exe" "$round_title" 30 || closed=$?
wait "$window_pid" || window_code=$?
expect "round window: the frame's close button closes it" test "$closed" -eq 0
expect "round window: closed, it ends with exit code 0" test "$window_code" -eq 0
alias_section "$work/round-linux.fdb" >"$work/linux-config/zestawak/aliases.ini"
linux_run seed --system dubov >/dev/null 2>&1 || true
dump_database "$work/round.fdb" >"$work/round.rows"
expect "round window: the database row for row as the Linux build seeds its copy with Dubov" \
  cmp -s "$work/round.rows" <(dump_database "$work/round-linux.fdb")
expect "round window: and seeded" test -n "$(cmp "$work/round.rows" "$work/original.rows" || true)"
# Paper and files, in a run of its own without the probe: the native save and print dialogs,
# and the end of a program that has had them open.
window_code=0
run "$stage/zestawak-runda.exe" >"$work/round-paper.out" 2>&1 &
window_pid=$!
pdf=$work/round-dubov.pdf
press "$round_title" 60 Alt+D
# Ctrl+S does nothing until the round has been read: asked again until the dialog comes. The
# dialog as a hand uses it: PDF, the type list's last, then the name over the one offered.
for _ in $(seq 12); do
  press "$round_title" 30 Ctrl+S
  run "$build/tests/windows/press_keys.exe" "Zapisz jako" 5 Tab End Shift+Tab Home Shift+End \
    "Type:Z:${pdf//\//\\}" Enter && break
done
press "$round_title" 30 Ctrl+P
echo "  skip  round window: the print dialog: Wine with no printer installed refuses it at once"
for _ in $(seq 100); do
  [ -s "$pdf" ] && break
  sleep 0.1
done
expect "round window: Ctrl+S saves the preview as a PDF" sh -c 'head -c 5 "$1" | grep -qxF "%PDF-"' - "$pdf"
if command -v pdftotext >/dev/null; then
  pdftotext "$pdf" "$work/round-dubov.txt" 2>/dev/null || true
  expect "round window: the PDF has the preview's title and Polish names" eval \
    'contains "$work/round-dubov.txt" "Rozstawienie systemem Dubov" && contains "$work/round-dubov.txt" "Żurawska"'
else
  echo "  skip  round window: the PDF's text: no pdftotext (poppler-utils) on this machine"
fi
closed=0
run "$build/tests/windows/close_window.exe" "$round_title" 30 || closed=$?
wait "$window_pid" || window_code=$?
expect "round window: after printing and saving, closed, it ends with exit code 0" \
  test "$closed" -eq 0 -a "$window_code" -eq 0

echo "== the first start: an alias without a section and without a database"
# A client library is needed to get that far: the package's, else the one built for it.
first=$work/first-start
cp -r "$stage" "$first"
[ -f "$first/fbclient.dll" ] ||
  cp "${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/fbclient-mingw/bin/fbclient.dll" "$first/" 2>/dev/null || true
if [ -f "$first/fbclient.dll" ]; then
  # The client alone has no embedded engine: an alias without a section goes, as a database
  # name, to a Firebird server on this machine; without one the client reaches none (xnet),
  # and both programs say so in Polish.
  first_start() { # NAME SAID: both programs, with the alias file as it stands
    local code=0 window_code=0 closed=0 pid
    run "$first/zestawak-cli.exe" tournaments >"$work/first-cli.out" 2>&1 || code=$?
    expect "$1: the command line exits 1" test "$code" -eq 1
    run "$first/zestawak.exe" >"$work/window.out" 2>&1 &
    pid=$!
    run "$build/tests/windows/close_window.exe" --print-text Zestawak 60 >"$work/first-window.out" || closed=$?
    wait "$pid" || window_code=$?
    expect "$1: the window shows its one error box and ends with 0" test "$closed" -eq 0 -a "$window_code" -eq 0
    if contains "$work/first-cli.out" 'Unable to complete network request to host "xnet://'; then
      # No Firebird server on this machine for the client to ask: said in Polish, with the
      # alias file and its section, in both programs.
      expect "$1: the command line says no Firebird server runs here" \
        contains "$work/first-cli.out" "na tym komputerze nie działa serwer Firebird"
      expect "$1: the command line names the alias file and the section" contains "$work/first-cli.out" "$2"
      expect "$1: the command line names Host=" contains "$work/first-cli.out" "podać Host="
      expect "$1: the window's box says what the command line says" \
        contains "$work/first-window.out" "na tym komputerze nie działa serwer Firebird"
      return
    fi
    expect "$1: the command line names the alias file and the section" contains "$work/first-cli.out" "$2"
    expect "$1: the command line points to the guide" contains "$work/first-cli.out" "Pomoc.html"
    expect "$1: no I/O error in English" sh -c '! grep -q "I/O error" "$1"' - "$work/first-cli.out"
    expect "$1: the window's box names the alias file and the section" contains "$work/first-window.out" "$2"
  }
  mkdir -p "$aliases_dir"
  rm -f "$aliases_dir/aliases.ini"
  first_start "no alias file" "Plik aliasów $appdata\zestawak\aliases.ini nie istnieje, więc nie ma w nim sekcji [Turniej Łódź 2026]."
  printf '[KLUB]\r\nDatabase=C:\\klub.fdb\r\n' >"$aliases_dir/aliases.ini"
  first_start "no section" "Plik aliasów $appdata\zestawak\aliases.ini nie ma sekcji [Turniej Łódź 2026]."
  rm -rf "$aliases_dir"
else
  echo "  skip  the first start: no fbclient.dll in the package or the cache"
fi

echo "== diagnoza against each server set-up, and without a local server"
# The zip's command line, its steps on one line each, against Linux Firebird 3 servers of each
# set-up: Srp (this run's server), and the older login with WireCrypt Enabled, Disabled and left
# Required, which refuses every client.
diag=$work/diagnoza
mkdir -p "$diag" "$aliases_dir"
cp "$scenario/demo.fdb" "$diag/diag.fdb"
diag_rows_before=$(dump_database "$diag/diag.fdb")
diagnose() { # NAME PORT PASSWORD EXIT SAID...: diagnoza's exit code and lines
  local name=$1 port=$2 secret=$3 want=$4 code=0
  shift 4
  printf '[Turniej Łódź 2026]\r\nDatabase=%s\r\nHost=127.0.0.1\r\nPort=%s\r\nUser=SYSDBA\r\nPassword=%s\r\n' \
    "$diag/diag.fdb" "$port" "$secret" >"$aliases_dir/aliases.ini"
  chmod 600 "$aliases_dir/aliases.ini"
  run "$stage/zestawak-cli.exe" diagnoza >"$diag/$name.out" 2>&1 || code=$?
  tr -d '\r' <"$diag/$name.out" >"$diag/$name.txt"
  expect "diagnoza, $name: exit $want" test "$code" -eq "$want"
  for said in "$@"; do
    expect "diagnoza, $name: says $said" contains "$diag/$name.txt" "$said"
  done
}
diagnose srp-required "$fb_port" "$password" 0 "8. Turnieje: OK" "sposób logowania: Srp; połączenie: szyfrowane"
for server_setup in legacy-enabled legacy-disabled legacy-required; do
  # Legacy_Auth compares a password's first 8 characters: this one differs from the start.
  legacy_password=L$RANDOM-$server_setup
  read -r legacy_port legacy_pid < <("$here/scripts/private-firebird.sh" "$work/fb-$server_setup" "$legacy_password" "$server_setup")
  if [ "$server_setup" = legacy-required ]; then
    diagnose "$server_setup" "$legacy_port" "$legacy_password" 1 "5. Logowanie: BŁĄD" \
      "ustawić WireCrypt = Enabled (albo Disabled)" "6. Wersja serwera: pominięto"
  else
    diagnose "$server_setup" "$legacy_port" "$legacy_password" 0 "8. Turnieje: OK" \
      "sposób logowania: Legacy_Auth; połączenie: nieszyfrowane"
  fi
  kill "$legacy_pid" 2>/dev/null || true
done
# No Host=: the client alone has no engine, the file is for a server on this computer, and
# under Wine none runs.
printf '[Turniej Łódź 2026]\r\nDatabase=%s\r\n' "$(run winepath -w "$diag/diag.fdb" | tr -d '\r')" \
  >"$aliases_dir/aliases.ini"
code=0
run "$stage/zestawak-cli.exe" diagnoza >"$diag/no-host.out" 2>&1 || code=$?
tr -d '\r' <"$diag/no-host.out" >"$diag/no-host.txt"
expect "diagnoza, no Host=: exit 1" test "$code" -eq 1
if contains "$diag/no-host.txt" "3. Gdzie jest baza: BŁĄD"; then
  expect "diagnoza, no Host=: no Firebird server here, Host= names the manager's computer" \
    contains "$diag/no-host.txt" "na tym komputerze nie działa serwer Firebird"
else
  expect "diagnoza, no Host=: stops where the file is missing" \
    contains "$diag/no-host.txt" "Nie ma pliku bazy danych"
fi
expect "diagnoza wrote nothing" test "$(dump_database "$diag/diag.fdb")" = "$diag_rows_before"
rm -rf "$aliases_dir"

echo "== installer and uninstaller"
# On a prefix of its own, as on a machine that never had the program.
export WINEPREFIX=$work/wine-install
run "$installer" /S
wineserver -w
appdata=$(run cmd /c 'echo %APPDATA%' | tr -d '\r')
template=$(run winepath -u "$appdata" | tr -d '\r')/zestawak/aliases.ini
local_appdata=$(run winepath -u "$(run cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')" | tr -d '\r')
installed=$local_appdata/Programs/Zestawak
start_menu=$(run winepath -u "$appdata" | tr -d '\r')/Microsoft/Windows/Start\ Menu/Programs/Zestawak.lnk
expect "installer: both programs and their DLLs" test -f "$installed/zestawak.exe" -a \
  -f "$installed/zestawak-cli.exe" -a -f "$installed/Qt6Widgets.dll" -a -f "$installed/platforms/qwindows.dll"
expect "installer: the licence texts" test -f "$installed/licencje/LGPL-3.txt"
expect "installer: Qt's Polish translation beside the programs" test -f "$installed/qtbase_pl.qm"
expect "installer: the Start-menu entry" test -f "$start_menu"
expect "installer: the guide and its Start-menu entry" test -f "$installed/Pomoc.html" -a \
  -f "${start_menu%.lnk}/Pomoc.lnk"
expect "installer: the alias file's template, on a fresh prefix" cmp -s "$template" "$stage/aliases.ini"
printf '[SCRABBLE]\r\nDatabase=C:\\moje\\turniej.fdb\r\n' >"$template"
cp "$template" "$work/edited-aliases.ini"
run "$installer" /S
wineserver -w
expect "installer again: the edited alias file kept" cmp -s "$template" "$work/edited-aliases.ini"
code=0
run "$installed/zestawak-cli.exe" pair --system halves --json "$rounds/round-01.json" >/dev/null 2>&1 || code=$?
expect "installer: the installed command line runs" test "$code" -eq 0
expect "installer: the client library beside the programs" test -f "$installed/fbclient.dll"
# Nothing copied by hand: the installed command line seeds a server database. The alias and
# its section go into this prefix's registry and alias file; the user's file is put back after.
cp "$work/original.fdb" "$work/installed.fdb"
run reg add 'HKCU\Software\Literion\Baza Danych' /v Alias /t REG_SZ /d 'Turniej Łódź 2026' /f >/dev/null
alias_section "$work/installed.fdb" | sed 's/$/\r/' >"$template"
chmod 600 "$template"
code=0
run "$installed/zestawak-cli.exe" seed --system danish >"$work/installed.out" 2>&1 || code=$?
expect "installer: the installed command line seeds a server database" test "$code" -eq 0 -a \
  -n "$(cmp <(dump_database "$work/installed.fdb") "$work/original.rows" || true)"
cp "$work/edited-aliases.ini" "$template"
run "$installed/Odinstaluj.exe" /S
sleep 1
wineserver -w
expect "uninstaller: removes the programs and the entries" test ! -e "$installed/zestawak.exe" -a \
  ! -e "$start_menu" -a ! -e "${start_menu%.lnk}/Pomoc.lnk" -a ! -e "$installed/Pomoc.html"
expect "uninstaller: leaves the user's alias file" cmp -s "$template" "$work/edited-aliases.ini"
expect "uninstaller: removes the client library" test ! -e "$installed/fbclient.dll"

echo "Windows tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

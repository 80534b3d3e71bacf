#!/usr/bin/env bash
# Fails, naming the line, when a folder's code includes or its CMakeLists.txt links a library
# above it, or when a folder holds another library than zestawak_<folder>, or when Firebird's
# headers are reached from outside the Firebird layer. The layers, lowest first: engine and
# termination; database; store; settings; seeding; report (over the engine); round_check (over
# report and seeding); window and cli beside each other; round_window over window.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=(
  [engine]=""
  [termination]=""
  [echo]=""
  [database]="termination echo"
  [store]="database engine termination echo"
  [settings]="store database engine termination echo"
  [seeding]="settings store database engine termination echo"
  [report]="engine echo"
  [round_check]="report seeding settings store database engine termination echo"
  [window]="round_check report seeding settings store database engine termination echo"
  [cli]="round_check report seeding settings store database engine termination echo"
  [round_window]="window round_check report seeding settings store database engine termination echo"
  [demo]="settings store database engine echo"
  [bench]="report engine engine_test_support echo"
)

failures=0
for list in */CMakeLists.txt; do
  folder=${list%/CMakeLists.txt}
  if [[ "$folder" != tests && -z "${below[$folder]+set}" ]]; then
    echo "$list: $folder/ is in no layer of $0" >&2
    failures=$((failures + 1))
  fi
done
for folder in "${!below[@]}"; do
  allowed=" $folder ${below[$folder]} warnings "
  # Includes name a folder of the repository: "store/round_loader.h".
  while IFS=: read -r file line used; do
    used=${used#*\"}
    used=${used%%/*}
    if [[ -n "${below[$used]+set}" && "$allowed" != *" $used "* ]]; then
      echo "$file:$line: $folder includes from $used, which is not below it" >&2
      failures=$((failures + 1))
    fi
  done < <(git grep -nE '^#include "[a-z_]+/' -- "$folder/" || true)
  # Links name our libraries: zestawak_store.
  while IFS=: read -r file line text; do
    for library in $(grep -oE 'zestawak_[a-z_]+' <<<"$text"); do
      used=${library#zestawak_}
      if [[ "$allowed" != *" $used "* ]]; then
        echo "$file:$line: $folder links $library, which is not below it" >&2
        failures=$((failures + 1))
      fi
    done
  done < <(git grep -nE 'zestawak_[a-z_]+' -- "$folder/CMakeLists.txt" || true)
  # One library per folder, named after it.
  while IFS=: read -r file line text; do
    if [[ "$text" != *"add_library(zestawak_$folder "* ]]; then
      echo "$file:$line: a library other than zestawak_$folder in $folder/" >&2
      failures=$((failures + 1))
    fi
  done < <(git grep -nE '^\s*add_library\(' -- "$folder/CMakeLists.txt" || true)
done

# Firebird's headers belong to database/ (and to test support that drives Firebird itself); a
# header of database/ that includes them is private to that folder.
while IFS=: read -r file line text; do
  case "$file" in
    database/* | tests/support/*) ;;
    *)
      echo "$file:$line: includes Firebird's headers outside database/" >&2
      failures=$((failures + 1))
      ;;
  esac
done < <(git grep -nE '^#include [<"](firebird/|ibase\.h)' -- '*.h' '*.cpp' || true)
private_headers=$(git grep -lE '^#include [<"](firebird/|ibase\.h)' -- 'database/*.h' || true)
for header in $private_headers; do
  while IFS=: read -r file line text; do
    echo "$file:$line: includes $header, which is private to database/" >&2
    failures=$((failures + 1))
  done < <(git grep -nF "#include \"$header\"" -- ':!database/' || true)
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "Layers: no folder includes or links one above it; one library per folder."

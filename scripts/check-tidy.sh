#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over our C++ sources in BUILD-DIR's
# compile_commands.json, several at a time, and fails naming each finding.
#
#   scripts/check-tidy.sh BUILD-DIR          the sources changed since .clang-tidy last changed
#                                            (committed or not, with those that include a
#                                            changed header); all of them while .clang-tidy
#                                            itself has uncommitted changes
#   scripts/check-tidy.sh BUILD-DIR --all    every source (after changing .clang-tidy)
#
# A full run takes about 7 minutes on 2 cores, too long for every test run; the commit that
# changes .clang-tidy is the one checked in full. TIDY_JOBS sets how many run at once (default:
# the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: $0 BUILD-DIR [--all]}
mode=${2:-changed}
jobs=${TIDY_JOBS:-$(nproc)}
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "$database: missing; configure and build $build first" >&2
  exit 2
fi
root=$(pwd)

# Our sources in the compile database; not what the build generates (moc, autogen).
mapfile -t all_sources < <(grep -o '"file": "[^"]*"' "$database" | sed 's/^"file": "//; s/"$//' |
  grep -v "^$root/build/" | grep "^$root/" | sort -u)

base=$(git log -1 --format=%H -- .clang-tidy 2>/dev/null || true)
if [ "$mode" != --all ] && { [ -z "$base" ] || ! git diff --quiet HEAD -- .clang-tidy; }; then
  mode=--all
fi

if [ "$mode" = --all ]; then
  sources=("${all_sources[@]}")
else
  mapfile -t changed < <({
    git diff --name-only "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u)
  declare -A wanted=()
  for file in "${changed[@]}"; do
    [ -f "$file" ] && wanted["$root/$file"]=1
  done
  headers=()
  for file in "${changed[@]}"; do
    [[ "$file" == *.h && -f "$file" ]] && headers+=("/$file")
  done
  if [ ${#headers[@]} -ne 0 ]; then
    # Ninja's record of what each object included: its source first, then the headers.
    while IFS= read -r source; do
      wanted["$source"]=1
    done < <(ninja -C "$build" -t deps 2>/dev/null | awk -v list="${headers[*]}" '
      BEGIN { n = split(list, wanted, " ") }
      /^[^ ]/ { source = ""; next }
      /^    / {
        path = substr($0, 5)
        if (source == "") { source = path; next }
        for (i = 1; i <= n; i++) {
          tail = wanted[i]
          if (substr(path, length(path) - length(tail) + 1) == tail) { print source; break }
        }
      }' | sort -u)
  fi
  sources=()
  for source in "${all_sources[@]}"; do
    [ -n "${wanted[$source]+set}" ] && sources+=("$source")
  done
fi

if [ ${#sources[@]} -eq 0 ]; then
  echo "clang-tidy: no source changed since .clang-tidy last changed (--all checks every one)."
  exit 0
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
started=$SECONDS
# run-clang-tidy takes each argument as a pattern of file names: anchored, each is one file.
patterns=()
for source in "${sources[@]}"; do
  patterns+=("^$source\$")
done
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
if ! "$tidy" -p "$build" -j "$jobs" -quiet "${patterns[@]}" >"$output" 2>&1; then
  grep -E 'warning:|error:' -A3 "$output" | sed 's/\x1b\[[0-9;]*m//g' >&2 || cat "$output" >&2
  echo "clang-tidy: findings in the files above (checks: .clang-tidy)" >&2
  exit 1
fi
echo "clang-tidy: ${#sources[@]} of ${#all_sources[@]} sources clean ($((SECONDS - started)) s, $jobs at once)."

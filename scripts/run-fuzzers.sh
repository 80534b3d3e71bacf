#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a bounded time, starting from its seed corpus
# (copied, so the repository's corpus stays as committed). Fails when a target finds a crash.
#   scripts/run-fuzzers.sh [BUILDDIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
seconds=${2:-${FUZZ_SECONDS:-60}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
status=0
for corpus in tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  target="$build/tests/fuzz/$name"
  [ -x "$target" ] || { echo "fuzz: $target is not built" >&2; exit 1; }
  mkdir -p "$work/$name" "$work/$name-artifacts"
  cp -r "$corpus". "$work/$name/"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$work/$name-artifacts/" "$work/$name" >"$work/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $name ran $runs inputs in ${seconds}s, no failure"
  else
    echo "fuzz: $name FAILED; its log:" >&2
    tail -n 60 "$work/$name.log" >&2
    mkdir -p build/fuzz-artifacts && cp -r "$work/$name-artifacts/." build/fuzz-artifacts/ || true
    status=1
  fi
done
exit $status

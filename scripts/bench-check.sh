#!/usr/bin/env bash
# Times `zestawak-cli check` against one `zestawak-cli seed --dry-run` on the same large round,
# to see what judging a round costs beside pairing it: the check reads the round, its players
# and names in one unit of work and pairs it by every system.
#
#   scripts/bench-check.sh BUILD-DIR
#
# For each size a database is made by make-demo.sh (one tournament, BENCH_ROUNDS rounds played,
# the next pre-seeded as the manager leaves it). The two commands run in pairs, one after the
# other, on the same database (neither writes); the figure is the median of each and the median
# of the pairs' ratios, so a machine that speeds up or slows down moves both sides alike.
#
# Settings (environment):
#   BENCH_RUNS=5          pairs timed per size
#   BENCH_PLAYERS="200 2000"
#   BENCH_ROUNDS=10       rounds played before the pre-seeded one
#   BENCH_SYSTEM=dubov    the system of the dry run
#   BENCH_DIR=BUILD-DIR/bench-check   working folder, emptied first
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD-DIR" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cli="$build/cli/zestawak-cli"
runs=${BENCH_RUNS:-5}
players_list=${BENCH_PLAYERS:-"200 2000"}
rounds=${BENCH_ROUNDS:-10}
system=${BENCH_SYSTEM:-dubov}
work=${BENCH_DIR:-"$build/bench-check"}

[ -x "$cli" ] || { echo "$0: $cli is not built (cmake --build --preset dev)" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "$0: BENCH_RUNS must be a positive number" >&2; exit 2; }

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

now() { date +%s.%N; }

# timed COMMAND...: the seconds one run of the tool takes; exit codes 0 and 5 are a check's
# answers, anything else stops the benchmark.
timed() {
    local start end status=0
    start=$(now)
    "$cli" "$@" >"$work/out" 2>&1 || status=$?
    end=$(now)
    if [ "$status" -ne 0 ] && [ "$status" -ne 5 ]; then
        echo "$0: zestawak-cli $* failed with $status:" >&2
        cat "$work/out" >&2
        exit 1
    fi
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%8s %12s %12s %8s\n' players "check s" "dry run s" ratio
for players in $players_list; do
    demo="$work/demo-$players"
    "$scripts/make-demo.sh" "$build" "$demo" --players "$players" --rounds "$rounds" >/dev/null
    export XDG_CONFIG_HOME="$demo/config" WINEPREFIX="$demo/wine" \
        FIREBIRD_LOCK="$demo/firebird/lock" FIREBIRD_TMP="$demo/firebird/tmp" \
        XDG_STATE_HOME="$demo/state"
    : >"$work/check" >"$work/dry" >"$work/ratio"
    timed check >/dev/null # warm: the client library and the database file cached
    for _ in $(seq "$runs"); do
        c=$(timed check)
        d=$(timed seed --dry-run --system "$system")
        echo "$c" >>"$work/check"
        echo "$d" >>"$work/dry"
        awk -v c="$c" -v d="$d" 'BEGIN { printf "%.4f\n", c / d }' >>"$work/ratio"
    done
    printf '%8s %12s %12s %8s\n' "$players" "$(median <"$work/check")" "$(median <"$work/dry")" \
        "$(median <"$work/ratio")"
done

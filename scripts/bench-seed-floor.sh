#!/usr/bin/env bash
# Times `zestawak-cli seed --system swiss` against its floor, bench/zestawak-seed-floor (the same
# statements in the same two transactions over one attachment, through the client library
# alone, no pairing and no journal), embedded and over a private server:
#
#   scripts/bench-seed-floor.sh BUILD-DIR
#
# The database is made by make-demo.sh (one tournament of BENCH_PLAYERS, an even number, with
# BENCH_ROUNDS rounds played and the next pre-seeded). Every run starts from a fresh copy of it
# and an empty journal, in pairs (seed, floor), one warm-up pair first; the ratio is the median
# of the pairs' ratios, so a machine that drifts moves both sides of a pair alike. The copy is
# inside each timed run, on both sides alike.
#
# Settings (environment): BENCH_RUNS=11, BENCH_PLAYERS=200, BENCH_ROUNDS=20,
# BENCH_DIR=BUILD-DIR/bench-seed-floor (emptied first; keep it on a real disk: the journal's
# fsync belongs in the figures), BENCH_KEEP=1 keeps it afterwards.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD-DIR" >&2; exit 2; }
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cli="$build/cli/zestawak-cli"
floor="$build/bench/zestawak-seed-floor"
runs=${BENCH_RUNS:-11}
players=${BENCH_PLAYERS:-200}
rounds=${BENCH_ROUNDS:-20}
work=${BENCH_DIR:-"$build/bench-seed-floor"}
for program in "$cli" "$floor"; do
    [ -x "$program" ] || { echo "$0: $program is not built (cmake --build --preset dev)" >&2; exit 1; }
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "$0: BENCH_RUNS must be a positive number" >&2; exit 2; }

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        # Not our child: waited for by asking, so that its folder is let go before removal.
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    fi
    if [ -z "${BENCH_KEEP:-}" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

"$scripts/make-demo.sh" "$build" "$work/demo" --players "$players" --rounds "$rounds" >/dev/null
database="$work/demo/demo.fdb"
cp "$database" "$work/base.fdb"

now() { date +%s.%N; }
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# timed COMMAND...: a fresh copy and an empty journal, then the command; sets seconds.
timed() {
    local start
    start=$(now)
    cp "$work/base.fdb" "$database"
    rm -rf "$XDG_STATE_HOME"
    "$@" >"$work/out" 2>&1 || { echo "$0: $* failed:" >&2; cat "$work/out" >&2; exit 1; }
    seconds=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.4f", b - a }')
}

# pairs LABEL FLOOR-COMMAND...: BENCH_RUNS pairs after a warm-up pair, one line of figures.
pairs() {
    local i seeds=() floors=() ratios=()
    for ((i = 0; i <= runs; i++)); do
        timed "$cli" seed --system swiss
        local seed=$seconds
        timed "${@:2}"
        if [ "$i" -gt 0 ]; then
            seeds+=("$seed") floors+=("$seconds")
            ratios+=("$(awk -v a="$seed" -v b="$seconds" 'BEGIN { printf "%.4f", a / b }')")
        fi
    done
    printf '%-9s %9.3f %9.3f %7.2f\n' "$1" "$(median "${seeds[@]}")" "$(median "${floors[@]}")" \
        "$(median "${ratios[@]}")"
}

export XDG_STATE_HOME="$work/state" WINEPREFIX="$work/demo/wine"
echo "seed against its floor, $players players x $rounds rounds, median of $runs pairs (seconds)"
printf '%-9s %9s %9s %7s\n' "" seed floor ratio
(
    export XDG_CONFIG_HOME="$work/demo/config"
    export FIREBIRD_LOCK="$work/demo/firebird/lock" FIREBIRD_TMP="$work/demo/firebird/tmp"
    pairs embedded "$floor" "$database"
)

password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
read -r port server_pid < <("$scripts/private-firebird.sh" "$work/server" "$password")
mkdir -p "$work/server-config/zestawak"
(
    umask 077
    sed -e "s|^Host=.*|Host=127.0.0.1|" -e "s|^Port=.*|Port=$port|" \
        -e "s|^Password=.*|Password=$password|" "$work/demo/config/zestawak/aliases.ini" \
        >"$work/server-config/zestawak/aliases.ini"
)
(
    export XDG_CONFIG_HOME="$work/server-config"
    unset FIREBIRD_LOCK FIREBIRD_TMP
    # The floor's login, from the environment the client library reads; the tool's, from the
    # private alias file.
    pairs server env ISC_USER=SYSDBA ISC_PASSWORD="$password" "$floor" "127.0.0.1/$port:$database"
)

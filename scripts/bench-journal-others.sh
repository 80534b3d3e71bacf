#!/usr/bin/env bash
# Times `zestawak-cli seed --system swiss` and `zestawak-cli undo` with the undo journal holding
# nothing but their own database's entries against the same with OTHERS other databases' entries
# beside them (a subfolder each, as seeding/seeding_journal.h keeps them), to see that a seed
# and an undo touch only their own database's.
#
#   scripts/bench-journal-others.sh BUILD-DIR
#
# A database of BENCH_PLAYERS players is made by make-demo.sh. Each run gets a fresh copy of the
# database and of its own subfolder, in pairs (empty, full), so both sides restore the same; the
# other databases' entries are copies of one real seed's entry with another database named,
# each checksummed anew. The ratio is the median of the pairs' ratios.
#
# Settings (environment):
#   BENCH_RUNS=9  BENCH_PLAYERS=200  BENCH_OTHERS=2000
#   BENCH_DIR=BUILD-DIR/bench-journal-others   working folder, emptied first; keep it on a real
#                         disk, not tmpfs (the journal's fsync belongs in the figures)
#   BENCH_PREPARE_ONLY=1  make the two states and print the commands that run one seed or undo
#                         on each, for an outside timer; time nothing
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD-DIR" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cli="$build/cli/zestawak-cli"
runs=${BENCH_RUNS:-9}
players=${BENCH_PLAYERS:-200}
others=${BENCH_OTHERS:-2000}
work=${BENCH_DIR:-"$build/bench-journal-others"}
[ -x "$cli" ] || { echo "$0: $cli is not built" >&2; exit 1; }
command -v python3 >/dev/null || { echo "$0: python3 is missing" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
"$scripts/make-demo.sh" "$build" "$work/demo" --players "$players" --rounds 4 >/dev/null
cat >"$work/env.sh" <<ENV
export XDG_CONFIG_HOME="$work/demo/config" WINEPREFIX="$work/demo/wine"
export FIREBIRD_LOCK="$work/demo/firebird/lock" FIREBIRD_TMP="$work/demo/firebird/tmp"
ENV
# shellcheck disable=SC1091
. "$work/env.sh"
cp "$work/demo/demo.fdb" "$work/base.fdb"

# One real seed: its entry is what the others copy, its database the undo's.
export XDG_STATE_HOME="$work/first"
"$cli" seed --system swiss >/dev/null 2>&1
cp "$work/demo/demo.fdb" "$work/seeded.fdb"
journal="$XDG_STATE_HOME/zestawak/journal"
own=$(find "$journal" -mindepth 1 -maxdepth 1 -type d -printf '%f\n')
[ "$(echo "$own" | wc -l)" = 1 ] || { echo "$0: expected one database's folder in $journal" >&2; exit 1; }

# empty: the journal with only this database's subfolder; full: the same beside OTHERS others.
for state in empty full; do
    mkdir -p "$work/$state/zestawak/journal"
    cp -a "$journal/.sequence" "$journal/.by-database" "$work/$state/zestawak/journal/"
done
python3 - "$journal/$own" "$work/full/zestawak/journal" "$others" <<'PY'
import hashlib, json, os, sys, uuid
own, top, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
(name,) = [n for n in os.listdir(own) if n.endswith(".json")]
with open(os.path.join(own, name), "rb") as f:
    doc = json.load(f)
def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), sort_keys=True).encode()
for i in range(count):
    database = "/srv/turnieje/inny-%04d.fdb" % i
    key = hashlib.sha256(database.encode()).hexdigest()[:16]
    entry = dict(doc["entry"], id=str(uuid.uuid4()), database=database)
    folder = os.path.join(top, key)
    os.makedirs(folder, exist_ok=True)
    copy = {"journal": doc["journal"], "version": doc["version"], "entry": entry,
            "checksum": "sha256:" + hashlib.sha256(compact(entry)).hexdigest()}
    with open(os.path.join(folder, "%012d-%s-%s.json" % (i + 1, key, entry["id"])), "wb") as f:
        f.write(compact(copy))
PY
cp -a "$journal/$own" "$work/own-after-seed"

# One command, as the outside timer runs it: the database and the own subfolder restored, then
# the tool.
for state in empty full; do
    cat >"$work/seed-$state.sh" <<RUN
#!/bin/sh
. "$work/env.sh"
export XDG_STATE_HOME="$work/$state"
cp "$work/base.fdb" "$work/demo/demo.fdb"
rm -rf "$work/$state/zestawak/journal/$own"
exec "$cli" seed --system swiss >/dev/null 2>&1
RUN
    cat >"$work/undo-$state.sh" <<RUN
#!/bin/sh
. "$work/env.sh"
export XDG_STATE_HOME="$work/$state"
cp "$work/seeded.fdb" "$work/demo/demo.fdb"
rm -rf "$work/$state/zestawak/journal/$own"
cp -a "$work/own-after-seed" "$work/$state/zestawak/journal/$own"
exec "$cli" undo >/dev/null 2>&1
RUN
    chmod +x "$work/seed-$state.sh" "$work/undo-$state.sh"
done
if [ -n "${BENCH_PREPARE_ONLY:-}" ]; then
    for command in seed undo; do
        echo "$command: $work/$command-full.sh  against  $work/$command-empty.sh"
    done
    exit 0
fi

now() { date +%s.%N; }
timed() {
    local start
    start=$(now)
    "$1"
    awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.4f", b - a }'
}
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "zestawak-cli, $players players, median of $runs pairs after one warm-up pair"
printf '%-5s %12s %12s %8s\n' command "empty (s)" "$others (s)" ratio
for command in seed undo; do
    empties=() fulls=() ratios=()
    for ((i = 0; i <= runs; i++)); do
        e=$(timed "$work/$command-empty.sh")
        f=$(timed "$work/$command-full.sh")
        if [ "$i" -gt 0 ]; then
            empties+=("$e") fulls+=("$f")
            ratios+=("$(awk -v a="$e" -v b="$f" 'BEGIN { printf "%.4f", b / a }')")
        fi
    done
    printf '%-5s %12s %12s %8s\n' "$command" "$(median "${empties[@]}")" "$(median "${fulls[@]}")" \
        "$(median "${ratios[@]}")"
done

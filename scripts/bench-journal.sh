#!/usr/bin/env bash
# Times `zestawak-cli seed --system swiss` and `zestawak-cli undo` on a large round with an empty
# journal against a full one, to see what the undo journal costs a seeding.
#
#   scripts/bench-journal.sh BUILD-DIR
#
# For each size a database is made by make-demo.sh (one tournament, BENCH_ROUNDS rounds played,
# the next pre-seeded as the manager leaves it). Each command runs on a fresh copy of the
# database, always at the same path, with the journal folder restored from a snapshot, in pairs:
# seed with no entries against seed with BENCH_ENTRIES, undo of a seeding journalled alone
# against undo of the newest of BENCH_ENTRIES. The ratio is the median of the pairs' ratios,
# so a machine that speeds up or slows down during the run moves both sides of a pair alike.
#
# The full journal holds seedings of that same round, made by the tool itself: each one a real
# seed on a fresh copy of the pre-seeded database. 200 such seeds of a 2000-player round take
# minutes, so by default rounds of more than 500 players copy one real seed's entry instead,
# through the journal's documented folder (seeding/seeding_journal.h and journal_format.h,
# version 2: one file per entry), then seed once more and check that the tool kept every copy.
# When the journal is not that folder, or the tool did not keep the copies, real seeds are used
# whatever was asked.
#
# Settings (environment):
#   BENCH_RUNS=3          pairs timed per command and size (the default takes about 3 minutes)
#   BENCH_PLAYERS="200 2000"
#   BENCH_ROUNDS=4        rounds played before the pre-seeded one
#   BENCH_ENTRIES=200     entries of the full journal (at least 2)
#   BENCH_FILL=auto       seed (real seeds only), copy, or auto (copy above 500 players)
#   BENCH_DIR=BUILD-DIR/bench-journal   working folder, emptied first; the journal's fsync
#                         belongs in the figures, so keep it on a real disk, not tmpfs
#   BENCH_KEEP=1          keep the working folder afterwards
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD-DIR" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cli="$build/cli/zestawak-cli"
runs=${BENCH_RUNS:-3}
players_list=${BENCH_PLAYERS:-"200 2000"}
rounds=${BENCH_ROUNDS:-4}
entries=${BENCH_ENTRIES:-200}
fill=${BENCH_FILL:-auto}
work=${BENCH_DIR:-"$build/bench-journal"}

[ -x "$cli" ] || { echo "$0: $cli is not built (cmake --build --preset dev)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "$0: python3 is missing" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "$0: BENCH_RUNS must be a positive number" >&2; exit 2; }
if ! [[ "$entries" =~ ^[0-9]+$ ]] || [ "$entries" -lt 2 ]; then
    echo "$0: BENCH_ENTRIES must be 2 or more" >&2
    exit 2
fi
case "$fill" in seed | copy | auto) ;; *) echo "$0: BENCH_FILL is seed, copy or auto" >&2; exit 2 ;; esac

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
if [ -z "${BENCH_KEEP:-}" ]; then
    trap 'rm -rf "$work"' EXIT
fi
results="$work/results.tsv"
: >"$results"

now() { date +%s.%N; }

# The journal's size in bytes, whatever files it is kept in.
journal_bytes() {
    find "$XDG_STATE_HOME" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'
}

# restore STATE-SNAPSHOT DATABASE-COPY: the journal and the database as the next command finds
# them.
restore() {
    rm -rf "$XDG_STATE_HOME"
    cp -a "$1" "$XDG_STATE_HOME"
    cp "$2" "$database"
}

# run LABEL COMMAND...: runs the tool once, stops the benchmark if it fails; sets seconds, kb.
run() {
    local label=$1 start end
    shift
    start=$(now)
    if ! /usr/bin/time -f %M -o "$work/rss" "$cli" "$@" >"$work/out" 2>&1; then
        echo "$0: zestawak-cli $* failed ($label):" >&2
        cat "$work/out" >&2
        exit 1
    fi
    end=$(now)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    kb=$(tail -n 1 "$work/rss")
}

# snapshot NAME: keeps the journal and the database as the last command left them.
snapshot() {
    rm -rf "${size_dir:?}/$1"
    cp -a "$XDG_STATE_HOME" "$size_dir/$1"
    cp "$database" "$size_dir/$1.fdb"
}

# The one database's subfolder of the journal (seeding/seeding_journal.h).
entries_folder() {
    find "$XDG_STATE_HOME/zestawak/journal" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Exit 0 when the journal is the documented folder (seeding/seeding_journal.h, version 2)
# holding exactly one entry.
documented_single_entry() {
    python3 - "$XDG_STATE_HOME" "$(entries_folder)" <<'PY'
import json, os, re, sys
state = os.path.join(sys.argv[1], "zestawak")
folder = sys.argv[2]
if os.path.exists(os.path.join(state, "journal.json")) or not os.path.isdir(folder):
    sys.exit(1)
names = [n for n in os.listdir(folder) if not n.startswith(".")]
if len(names) != 1 or not re.fullmatch(r"[0-9]{12}-[0-9a-f]{16}-[A-Za-z0-9_-]+\.json", names[0]):
    sys.exit(1)
with open(os.path.join(folder, names[0]), "rb") as f:
    doc = json.load(f)
ok = (doc.get("journal") == "zestawak-seedings" and doc.get("version") == 2
      and isinstance(doc.get("entry"), dict) and isinstance(doc["entry"].get("id"), str))
sys.exit(0 if ok else 1)
PY
}

# copy_entry COUNT: COUNT copies of the journal's one entry, older than it, each with an id of
# its own (ids are UUIDs, as the tool makes them) in a file of its own named as the tool names
# them; writes the ids, oldest first, to copied-ids.
copy_entry() {
    python3 - "$(entries_folder)" "$1" "$work/copied-ids" <<'PY'
import hashlib, json, os, sys, uuid
folder, count, ids_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
# The highest number written, so that the copies' numbers are the journal's own.
with open(os.path.join(os.path.dirname(folder), ".sequence"), "w") as f:
    f.write(str(count + 1))
(name,) = [n for n in os.listdir(folder) if not n.startswith(".")]
key = name.split("-")[1]
with open(os.path.join(folder, name), "rb") as f:
    doc = json.load(f)
ids = []
for sequence in range(1, count + 1):
    entry = dict(doc["entry"], id=str(uuid.uuid4()))
    compact = json.dumps(entry, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
    copy = dict(doc, entry=entry,
                checksum="sha256:" + hashlib.sha256(compact.encode()).hexdigest())
    ids.append(copy["entry"]["id"])
    with open(os.path.join(folder, "%012d-%s-%s.json" % (sequence, key, ids[-1])), "wb") as f:
        f.write(json.dumps(copy, ensure_ascii=False, separators=(",", ":")).encode())
os.rename(os.path.join(folder, name),
          os.path.join(folder, "%012d-%s-%s" % (count + 1, key, name.split("-", 2)[2])))
ids.append(doc["entry"]["id"])
with open(ids_path, "w") as f:
    f.write("\n".join(ids) + "\n")
PY
}

# Exit 0 when the journal holds every copied entry, oldest first, and one new entry after them.
kept_copies() {
    python3 - "$(entries_folder)" "$work/copied-ids" <<'PY'
import json, os, sys
folder = sys.argv[1]
ids = []
for name in sorted(n for n in os.listdir(folder) if n.endswith(".json") and not n.startswith(".")):
    with open(os.path.join(folder, name), "rb") as f:
        ids.append(json.load(f)["entry"]["id"])
with open(sys.argv[2]) as f:
    copied = f.read().split()
sys.exit(0 if ids[:-1] == copied and ids[-1] not in copied else 1)
PY
}

# measure PLAYERS COMMAND EMPTY FULL BASE-EMPTY BASE-FULL: BENCH_RUNS pairs, one warm-up pair
# first; appends one line per side to the results.
measure() {
    local players=$1 command=$2 empty=$3 full=$4 empty_db=$5 full_db=$6
    local args=(seed --system swiss)
    if [ "$command" = undo ]; then
        args=(undo)
    fi
    local i side t_empty t_full bytes_empty bytes_full
    local times_empty=() times_full=() ratios=() kb_empty=0 kb_full=0
    restore "$size_dir/$empty" "$empty_db"
    bytes_empty=$(journal_bytes)
    restore "$size_dir/$full" "$full_db"
    bytes_full=$(journal_bytes)
    for ((i = 0; i <= runs; i++)); do
        for side in empty full; do
            if [ $side = empty ]; then
                restore "$size_dir/$empty" "$empty_db"
            else
                restore "$size_dir/$full" "$full_db"
            fi
            run "$command, $players players, $side journal" "${args[@]}"
            if [ $side = empty ]; then
                t_empty=$seconds
                times_empty+=("$seconds")
                kb_empty=$((kb > kb_empty ? kb : kb_empty))
            else
                t_full=$seconds
                times_full+=("$seconds")
                kb_full=$((kb > kb_full ? kb : kb_full))
            fi
        done
        if [ "$i" -eq 0 ]; then
            # The warm-up pair: page cache and the embedded engine's first start.
            times_empty=() times_full=() kb_empty=0 kb_full=0
            continue
        fi
        ratios+=("$(awk -v a="$t_empty" -v b="$t_full" 'BEGIN { printf "%.4f", b / a }')")
    done
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$players" "${empty_entries[$command]}" "$command" \
        "$(median "${times_empty[@]}")" "-" "$kb_empty" "$bytes_empty" "$fill_used" >>"$results"
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$players" "$entries" "$command" \
        "$(median "${times_full[@]}")" "$(median "${ratios[@]}")" "$kb_full" "$bytes_full" \
        "$fill_used" >>"$results"
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A empty_entries=([seed]=0 [undo]=1)
total_start=$(now)
for players in $players_list; do
    size_dir="$work/$players"
    echo "== $players players: making the database" >&2
    "$scripts/make-demo.sh" "$build" "$size_dir" --players "$players" --rounds "$rounds" >/dev/null
    export XDG_CONFIG_HOME="$size_dir/config" WINEPREFIX="$size_dir/wine"
    export FIREBIRD_LOCK="$size_dir/firebird/lock" FIREBIRD_TMP="$size_dir/firebird/tmp"
    export XDG_STATE_HOME="$size_dir/state"
    database="$size_dir/demo.fdb"
    base="$size_dir/base.fdb"
    cp "$database" "$base"
    mkdir -p "$size_dir/journal-0"

    # One seeding journalled alone: the undo's yardstick, and the entry that copies repeat.
    restore "$size_dir/journal-0" "$base"
    run "first seed, $players players" seed --system swiss
    snapshot journal-1

    fill_used=$fill
    if [ "$fill" = auto ]; then
        fill_used=seed
        if [ "$players" -gt 500 ]; then
            fill_used=copy
        fi
    fi
    if [ "$fill_used" = copy ] && ! documented_single_entry; then
        echo "   the journal is not the documented version-2 folder; filling it by real seeds" >&2
        fill_used=seed
    fi
    if [ "$fill_used" = copy ]; then
        echo "== $players players: $entries entries, copies of one real seed's and one more seed" >&2
        copy_entry $((entries - 2))
        cp "$base" "$database"
        run "seed after the copies, $players players" seed --system swiss
        if ! kept_copies; then
            echo "   the tool did not keep the copies; filling the journal by real seeds" >&2
            fill_used=seed
            restore "$size_dir/journal-1" "$base"
        fi
    fi
    if [ "$fill_used" = seed ]; then
        echo "== $players players: $entries entries, by real seeds" >&2
        fill_start=$(now)
        for ((n = 2; n <= entries; n++)); do
            cp "$base" "$database"
            run "seed $n of the journal, $players players" seed --system swiss
        done
        echo "   $(awk -v a="$fill_start" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }') s" >&2
    fi
    snapshot "journal-$entries"

    echo "== $players players: timing $runs pairs of each command" >&2
    measure "$players" seed journal-0 "journal-$entries" "$base" "$base"
    measure "$players" undo journal-1 "journal-$entries" "$size_dir/journal-1.fdb" \
        "$size_dir/journal-$entries.fdb"
done

echo
echo "zestawak-cli on a fresh copy of the database each run, median of $runs pairs (after one"
echo "warm-up pair); ratio: the median of each pair's time against the smaller journal's"
printf '%7s %7s %-7s %9s %7s %8s %10s  %s\n' players entries command seconds ratio "RSS MB" \
    "journal MB" "filled by"
awk -F '\t' '{
    printf "%7s %7s %-7s %9.3f %7s %8.1f %10.2f  %s\n", $1, $2, $3, $4,
        ($5 == "-" ? "-" : sprintf("%.2f", $5)), $6 / 1024, $7 / 1048576,
        ($2 <= 1 ? "-" : ($8 == "copy" ? "copies" : "seeds"))
}' "$results"
awk -v a="$total_start" -v b="$(now)" 'BEGIN { printf "(whole run %.0f s)\n", b - a }'

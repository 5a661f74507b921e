#!/bin/sh
# Runs the benchmarks and holds every ratio against its goal.
#   sh bench/run.sh [BENCH_DIR]            100,000 listings, 20,000 customers
#   sh bench/run.sh --scaling [BENCH_DIR]  10,000/2,000, 100,000/20,000 and
#                                          300,000/60,000: the cost per row
#                                          of every measure at each size
# BENCH_DIR is the build's bench folder (default build/bench). Exits 1 when a
# ratio is above its goal or a benchmark fails.
set -u
scaling=0
if [ "${1:-}" = "--scaling" ]; then
  scaling=1
  shift
fi
dir=${1:-build/bench}
# Every benchmark of the folder; bench_launch_floor is bench_launch's helper.
benches=
for f in "$dir"/bench_*; do
  b=$(basename "$f")
  if [ -f "$f" ] && [ -x "$f" ] && [ "$b" != bench_launch_floor ]; then
    benches="$benches $b"
  fi
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0

run() {
  # run SIZE_LABEL LISTINGS CUSTOMERS
  for b in $benches; do
    if [ ! -x "$dir/$b" ]; then
      echo "missing $dir/$b" >&2
      status=1
      continue
    fi
    echo "== $b $2 $3" >&2
    if ! "$dir/$b" "$2" "$3" 2>&2 | sed "s/^/$1 /" >>"$out"; then
      status=1
    fi
  done
}

if [ $scaling = 0 ]; then
  run 100k 100000 20000
  echo "ratio                          value   goal"
  awk '$2 == "ratio" { mark = ($4 + 0 <= $6 + 0) ? "" : "  ABOVE GOAL"; if (mark != "") bad = 1;
                       printf "%-30s %6.2f %6.2f%s\n", $3, $4, $6, mark }
       $2 == "ratio" && $4 + 0 > $6 + 0 { bad = 1 }
       END { exit bad }' "$out" || status=1
  grep -h " memory " "$out" | cut -d' ' -f2-
else
  run 10k 10000 2000
  run 100k 100000 20000
  run 300k 300000 60000
  echo "cost per row (us/row; memory bytes/row)"
  awk '$2 == "perrow" { key = $3; v[key, $1] = $4; if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
       END { printf "%-34s %10s %10s %10s\n", "measure", "10k", "100k", "300k";
             for (i = 0; i < n; i++) { k = order[i];
               printf "%-34s %10s %10s %10s\n", k, v[k, "10k"], v[k, "100k"], v[k, "300k"] } }' "$out"
  echo
  awk '$2 == "ratio" { printf "%-6s %-30s %6.2f goal %.2f\n", $1, $3, $4, $6 }' "$out"
fi
exit $status

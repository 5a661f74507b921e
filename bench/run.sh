#!/bin/sh
# Runs the benchmarks and holds every ratio against its goal.
#   sh bench/run.sh [--runs N] [BENCH_DIR]
#       100,000 listings, 20,000 customers
#   sh bench/run.sh --scaling [--runs N] [BENCH_DIR]
#       10,000/2,000, 100,000/20,000 and 300,000/60,000: the cost per row of
#       every measure at each size
# With --runs N every benchmark runs N times at each size and each ratio is
# the median of its N values (the cost per row is that of the last run).
# BENCH_DIR is the build's bench folder (default build/bench). Exits 1 when a
# ratio is above its goal or a benchmark fails.
set -u
scaling=0
runs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --scaling) scaling=1; shift ;;
    --runs) runs=${2:-}; shift 2 ;;
    *) break ;;
  esac
done
case "$runs" in
  ''|*[!0-9]*|0) echo "--runs takes a whole number above 0" >&2; exit 2 ;;
esac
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
  i=1
  while [ $i -le "$runs" ]; do
    for b in $benches; do
      if [ ! -x "$dir/$b" ]; then
        echo "missing $dir/$b" >&2
        status=1
        continue
      fi
      echo "== $b $2 $3 (run $i of $runs)" >&2
      if ! "$dir/$b" "$2" "$3" 2>&2 | sed "s/^/$1 $i /" >>"$out"; then
        status=1
      fi
    done
    i=$((i + 1))
  done
}

# The median of each ratio over the runs, per size:
#   SIZE NAME MEDIAN GOAL RUNS
medians() {
  awk '$3 == "ratio" { key = $1 SUBSEP $4; v[key, ++n[key]] = $5; goal[key] = $7;
                       if (!(key in seen)) { seen[key] = 1; order[m++] = key } }
       END { for (i = 0; i < m; i++) { k = order[i]; c = n[k];
               for (a = 1; a <= c; a++) s[a] = v[k, a] + 0;
               for (a = 2; a <= c; a++) { x = s[a]; b = a - 1;
                 while (b >= 1 && s[b] > x) { s[b + 1] = s[b]; b-- } s[b + 1] = x }
               med = (c % 2) ? s[(c + 1) / 2] : (s[c / 2] + s[c / 2 + 1]) / 2;
               split(k, p, SUBSEP); print p[1], p[2], med, goal[k], c } }' "$out"
}

if [ $scaling = 0 ]; then
  run 100k 100000 20000
  echo "ratio                          value   goal"
  medians | awk '{ mark = ($3 + 0 <= $4 + 0) ? "" : "  ABOVE GOAL"; if (mark != "") bad = 1;
                   printf "%-30s %6.2f %6.2f%s\n", $2, $3, $4, mark }
                 END { exit bad }' || status=1
  grep -h " memory " "$out" | awk -v last="$runs" '$2 == last' | cut -d' ' -f3-
else
  run 10k 10000 2000
  run 100k 100000 20000
  run 300k 300000 60000
  echo "cost per row (us/row; memory bytes/row)"
  awk -v last="$runs" '$2 == last && $3 == "perrow" { key = $4; v[key, $1] = $5;
                         if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
       END { printf "%-34s %10s %10s %10s\n", "measure", "10k", "100k", "300k";
             for (i = 0; i < n; i++) { k = order[i];
               printf "%-34s %10s %10s %10s\n", k, v[k, "10k"], v[k, "100k"], v[k, "300k"] } }' "$out"
  echo
  if [ "$runs" -gt 1 ]; then
    echo "median of $runs runs"
  fi
  medians | awk '{ mark = ($3 + 0 <= $4 + 0) ? "" : "  ABOVE GOAL"; if (mark != "") bad = 1;
                   printf "%-6s %-30s %6.2f goal %.2f%s\n", $1, $2, $3, $4, mark }
                 END { exit bad }' || status=1
  grep -h " memory " "$out" | awk -v last="$runs" '$2 == last' | cut -d' ' -f1,3-
fi
exit $status

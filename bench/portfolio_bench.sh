#!/usr/bin/env bash
# The portfolio goals of `amortix report`, measured side by side in one run:
# every row is pairs of runs, interleaved (bench/paired_runs.py), with the
# median of each side and the median ratio and its spread over the rounds.
#   1,000 monthly mortgages -> schedule CSV, --jobs 1, against
#     a minimal C++ loop in whole cents (bench/cents_loop.cpp), the practical
#     limit, by wall and CPU time; its bytes must equal ours
#     loanjs and amortizejs making the same schedules as CSV in one node process
#   10,000 loans as the text report against the CSV, per byte
#   10,000 loans, --jobs 8 against --jobs 1, to a file and to /dev/null, and
#     --jobs 8 to a file against the same to /dev/null
#   10,000 loans with a few events each against the same loans without
#   100,000 loan files against 10,000 (--jobs 1): time per loan, peak RSS
#   the longest weekly schedule -> CSV against `amortix --version`, start to exit
#   the Open list of 10,000 files against `ls -1` (build/file_list_bench)
# The loan files live in a temporary directory, removed at the end. The node
# peers are installed with npm into BUILD/bench-peers (the program never
# uses them); without npm or node, or with BENCH_PEERS=0, their rows are skipped.
# Usage: bench/portfolio_bench.sh [BUILD] [ROUNDS]   (default build, 7; BUILD/amortix must exist)
set -euo pipefail

SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-build}")
ROUNDS=${2:-7}
BIN="$BUILD/amortix"
[[ -x "$BIN" ]] || { echo "no program at $BIN (build it first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is needed" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DATE="December 25, 2026"
REPORT=("$BIN" report --report schedule --format csv)
PAIR=(python3 "$SOURCE/bench/paired_runs.py" --rounds "$ROUNDS")

echo "cores: $(nproc) (online $(getconf _NPROCESSORS_ONLN)), load: $(cut -d' ' -f1-3 /proc/loadavg), rounds: $ROUNDS"

# The minimal loop and the peers.
c++ -O2 -std=c++20 -o "$WORK/cents_loop" "$SOURCE/bench/cents_loop.cpp"
PEERS="$BUILD/bench-peers"
HAVE_NODE=0
if [[ ${BENCH_PEERS:-1} != 0 ]] && command -v node >/dev/null && command -v npm >/dev/null; then
  if [[ ! -d "$PEERS/node_modules/loanjs" || ! -d "$PEERS/node_modules/amortizejs" ]]; then
    mkdir -p "$PEERS"
    npm install --silent --no-audit --no-fund --prefix "$PEERS" loanjs amortizejs >/dev/null
  fi
  HAVE_NODE=1
fi

for count in 1000 10000 100000; do
  python3 "$SOURCE/bench/portfolio_files.py" "$WORK/p$count" "$count"
done
# The same 10,000 loans with a few events each (an extra payment, a rate
# change, a skipped payment), for the cost of the stepping with events.
python3 "$SOURCE/bench/portfolio_files.py" "$WORK/e10000" 10000 1 --events
# The longest weekly loan: 100,000 at 10 % over 105 years of 52 payments at
# the level payment to the nearest cent, which runs 113 years.
weekly=$(awk 'BEGIN { r = 0.10 / 52; n = 105 * 52; p = 100000 * r / (1 - (1 + r) ^ -n);
                      printf "%.2f", int(p * 100 + 0.5) / 100 }')
printf '"Longest Weekly","M",100000,105,10,100000,52,%s,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n' \
  "$weekly" > "$WORK/WEEKLY.LPF"

min() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
# Seconds of one run of a command (wall clock).
wall() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}
# Peak resident memory in MB of one run.
peak() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'; }
row() { printf '%-64s %9s %9s        ratio %6s  goal %s\n' "$@"; }

printf '%-64s %9s %9s\n' "work (median of the rounds; ratio: median [lowest-highest])" "ours" "the other"

cd "$WORK/p1000"
# Our bytes must equal the minimal loop's (same loans, same rows).
"${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/ours.csv"
"$WORK/cents_loop" loans.tsv > "$WORK/loop.csv"
cmp -s "$WORK/ours.csv" "$WORK/loop.csv" || { echo "our CSV differs from the loop's" >&2; exit 1; }
echo "1,000 schedules: our CSV and the loop's are byte-identical ($(wc -c < "$WORK/ours.csv") bytes)"
"${PAIR[@]}" --cpu --goal "CPU <= 1.2" "1,000 schedules CSV, --jobs 1 vs the whole-cents loop" -- \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv" --vs \
  "$WORK/out-loop.csv" "$WORK/cents_loop" loans.tsv
if ((HAVE_NODE)); then
  for peer in loanjs amortizejs; do
    "${PAIR[@]}" --goal "$([[ $peer == loanjs ]] && echo "<= 0.1" || echo "(none)")" \
      "1,000 schedules CSV, --jobs 1 vs $peer (node)" -- \
      /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv" --vs \
      /dev/null node "$SOURCE/bench/peer_schedules.js" "$peer" "$PEERS/node_modules" loans.json "$WORK/out-$peer.csv"
  done
fi

cd "$WORK/p10000"
"$BIN" report --report schedule --format text --date "$DATE" --jobs 1 --files-from loans.txt -o "$WORK/t10.txt"
"${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/c10.csv"
"${PAIR[@]}" --cpu --per-byte "$WORK/t10.txt" "$WORK/c10.csv" --goal "<= 1" \
  "10,000 schedules, text report vs CSV per byte (--jobs 1)" -- \
  /dev/null "$BIN" report --report schedule --format text --date "$DATE" --jobs 1 --files-from loans.txt \
  -o "$WORK/t10.txt" --vs /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/c10.csv"
"${PAIR[@]}" --invert --goal ">= 6" "10,000 schedules CSV to a file, --jobs 8 speed-up over --jobs 1" -- \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt -o "$WORK/out.csv" --vs \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv"
"${PAIR[@]}" --invert --goal ">= 6" "10,000 schedules CSV to /dev/null, --jobs 8 speed-up over --jobs 1" -- \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt --vs \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt
"${PAIR[@]}" --cpu --goal "wall <= 1.2" "10,000 schedules CSV, --jobs 8, to a file vs to /dev/null" -- \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt -o "$WORK/out.csv" --vs \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt
# The disk's own part: dd writing the same bytes to a file and flushing them,
# against the whole --jobs 8 run to /dev/null (above 1.2, the disk alone
# keeps the file goal out of reach).
"${PAIR[@]}" --goal "(control)" "dd of the same bytes to a file (fsync) vs --jobs 8 to /dev/null" -- \
  /dev/null dd if="$WORK/c10.csv" of="$WORK/dd.csv" bs=8M conv=fsync status=none --vs \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt
rm -f "$WORK/dd.csv"
"${PAIR[@]}" --cpu --goal "CPU <= 1.1" "10,000 schedules CSV to /dev/null, CPU of --jobs 8 vs --jobs 1" -- \
  /dev/null "${REPORT[@]}" --jobs 8 --files-from loans.txt --vs \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt
rss10k=$(peak "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv")

cd "$WORK/e10000"
"${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/e10.csv"
"${REPORT[@]}" --jobs 1 --files-from loans.txt --no-events -o "$WORK/n10.csv"
"${PAIR[@]}" --cpu --per-byte "$WORK/e10.csv" "$WORK/n10.csv" --goal "<= 1.1" \
  "10,000 schedules CSV with 3 events each vs --no-events, per byte" -- \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/e10.csv" --vs \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt --no-events -o "$WORK/n10.csv"
cmp -s "$WORK/e10.csv" "$WORK/n10.csv" && { echo "the events changed nothing" >&2; exit 1; }
rm -f "$WORK/n10.csv"
rm -f "$WORK/t10.txt" "$WORK/c10.csv" "$WORK/e10.csv"

cd "$WORK/p100000"
"${PAIR[@]}" --cpu --per-unit 100000 10000 --goal "0.9 to 1.1" \
  "100,000 vs 10,000 loans to a file, --jobs 1, a loan" -- \
  /dev/null "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv" --vs \
  /dev/null env -C "$WORK/p10000" "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out10.csv"
rm -f "$WORK/out10.csv"
rss100k=$(peak "${REPORT[@]}" --jobs 1 --files-from loans.txt -o "$WORK/out.csv")
rss100k8=$(peak "${REPORT[@]}" --jobs 8 --files-from loans.txt -o "$WORK/out.csv")
rows=$(($(wc -l < "$WORK/out.csv") - 1))
rm -f "$WORK/out.csv"
echo "   100,000 loans: $rows rows; peak RSS $rss100k MB (--jobs 1), $rss100k8 MB (--jobs 8); 10,000 loans: $rss10k MB (goal < 64 MB)"

cd "$WORK"
weeklyTime="" version=""
for round in 1 2 3 4 5 6 7 8 9 10; do
  weeklyTime=$(min "$(wall "${REPORT[@]}" WEEKLY.LPF)" "$weeklyTime")
  version=$(min "$(wall "$BIN" --version)" "$version")
done
row "longest weekly schedule CSV vs --version, start to exit (best)" "$weeklyTime" "$version" \
  "$(ratio "$weeklyTime" "$version")" "<= 2"
echo "   ($(($("${REPORT[@]}" WEEKLY.LPF | wc -l) - 1)) payments)"

if [[ -x "$BUILD/file_list_bench" ]]; then
  # CSV rows: name, iterations, real_time, cpu_time, time_unit, ...
  listing=$("$BUILD/file_list_bench" --benchmark_filter='FromDirectory|LsOfTheSameDirectory' --benchmark_format=csv 2>/dev/null |
    awk -F, 'function s(t, u) { return t / (u == "ms" ? 1e3 : u == "us" ? 1e6 : u == "ns" ? 1e9 : 1) }
             /OpenListFromDirectory/ { open = s($3, $5) } /LsOfTheSameDirectory/ { ls = s($3, $5) }
             END { printf "%.4f %.4f", open, ls }')
  read -r open ls <<< "$listing"
  row "Open list of 10,000 files vs ls -1 of the same directory" "$open" "$ls" "$(ratio "$open" "$ls")" "<= 1.2"
fi

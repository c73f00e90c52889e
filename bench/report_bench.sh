#!/usr/bin/env bash
# Measures `amortix report` from start to exit, as a script or cron job runs it:
#   weekly schedule   the schedule CSV of the longest weekly loan: 100,000 at
#                     10 % for 105 years of 52 payments, at the level payment
#                     to the nearest cent (192.31), which repays almost nothing
#                     each week and so runs 113 years (5,897 records)
#   1,000 files csv   the loan chart CSV of 1,000 loan files in one call
#   1,000 files text  the letter-quality reports of the same 1,000 files
# Each figure is the mean wall time of several runs, with the output size and
# the peak resident memory of one run (/usr/bin/time -v).
# Usage: bench/report_bench.sh [path/to/amortix]   (default build/amortix)
set -euo pipefail

BIN=$(realpath "${1:-build/amortix}")
[[ -x "$BIN" ]] || { echo "no program at $BIN (build it first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is needed" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# 100,000 at 10 % over 105 years of weekly payments: the level payment to
# the nearest cent.
weekly=$(awk 'BEGIN { r = 0.10 / 52; n = 105 * 52; p = 100000 * r / (1 - (1 + r) ^ -n);
                      printf "%.2f", int(p * 100 + 0.5) / 100 }')
printf '"Longest Weekly","M",100000,105,10,100000,52,%s,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n' \
  "$weekly" > WEEKLY.LPF

mkdir many
for i in $(seq -w 1 1000); do
  amount=$((50000 + 10#$i * 100))
  printf '"Loan %s","M",%d,30,10,%d,12,0,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n' \
    "$i" "$amount" "$amount" > "many/L$i.LPF"
done
# A payment of 0 is refused; give each loan its level payment.
for f in many/*.LPF; do
  amount=$(cut -d, -f3 "$f")
  pay=$(awk -v a="$amount" 'BEGIN { r = 0.10 / 12; n = 360; printf "%.2f", int(a * r / (1 - (1 + r) ^ -n) * 100 + 0.5) / 100 }')
  sed -i "s/,12,0,0,0,0,1,1,2027,/,12,$pay,0,0,0,1,1,2027,/" "$f"
done

measure() {  # label runs args...
  local label=$1 runs=$2
  shift 2
  "$BIN" report "$@" > out || { echo "$label: the command failed" >&2; exit 1; }
  local size
  size=$(wc -c < out)
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$BIN" report "$@" > out; done
  end=$(date +%s%N)
  local peak
  peak=$(/usr/bin/time -v "$BIN" report "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident/ { gsub(/ /, "", $2); print $2 }')
  printf '%-18s %8.1f ms   %9d bytes   %6d KB peak\n' "$label" \
    "$(awk -v d=$((end - start)) -v n="$runs" 'BEGIN { print d / n / 1e6 }')" "$size" "$peak"
}

[[ $("$BIN" report --report schedule --format csv WEEKLY.LPF | wc -l) -gt 5000 ]] ||
  { echo "the weekly loan is not the long one expected" >&2; exit 1; }
measure "weekly schedule" 20 --report schedule --format csv WEEKLY.LPF
measure "1,000 files csv" 5 --format csv many/*.LPF
measure "1,000 files text" 3 many/*.LPF

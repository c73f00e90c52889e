#!/usr/bin/env bash
# Measures the memory a PDF takes against the number of its pages: peak
# resident memory (/usr/bin/time) of `amortix render` for printer streams of
# 10,000 and 90,000 pages (form feeds between one line each), and of
# `amortix report --format pdf --jobs 1` for 10 and 100 weekly amortize
# schedules (38 pages each; one job, so that the loans made ahead by other
# threads do not count). Pages are written as they finish, so the larger run
# should take about the memory of the smaller: the ratio is printed.
# Usage: bench/pdf_memory_bench.sh [path/to/amortix]   (default build/amortix)
set -euo pipefail

BIN=$(realpath "${1:-build/amortix}")
[[ -x "$BIN" ]] || { echo "no program at $BIN (build it first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is needed" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

peak_kb() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1; }

python3 -c "
import sys
for pages in (10000, 90000):
    open(f'pages{pages}.prn', 'wb').write(b'page\r\n\f' * pages)
"
small=$(peak_kb "$BIN" render -o small.pdf pages10000.prn)
large=$(peak_kb "$BIN" render -o large.pdf pages90000.prn)
printf 'render  10,000 pages: %6d KB   90,000 pages: %6d KB   ratio %.2f\n' "$small" "$large" \
  "$(echo "$large / $small" | bc -l)"

printf '"Car","M",100000,30,10,100000,52,202.61,0,0,0,1,4,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n' > W.LPF
mkdir ten hundred
for i in $(seq 1 10); do cp W.LPF "ten/W$i.LPF"; done
for i in $(seq 1 100); do cp W.LPF "hundred/W$i.LPF"; done
small=$(peak_kb "$BIN" report --jobs 1 --report schedule --format pdf -o ten.pdf ten/*.LPF)
large=$(peak_kb "$BIN" report --jobs 1 --report schedule --format pdf -o hundred.pdf hundred/*.LPF)
printf 'report  10 schedules:   %6d KB   100 schedules:  %6d KB   ratio %.2f\n' "$small" "$large" \
  "$(echo "$large / $small" | bc -l)"

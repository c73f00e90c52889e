#!/usr/bin/env bash
# What CI runs of the fuzz targets, the same on every machine and every
# run: each target replays its seed corpus, then runs a fixed number of
# inputs from a fixed seed, so a finding is the program's, never the
# luck of a random start or of how busy the machine is.
#   fuzz/run_all.sh BUILD_DIR [SCALE]
# BUILD_DIR is configured with -DAMORTIX_FUZZ=ON (and AMORTIX_SANITIZE=ON);
# SCALE multiplies every target's number of runs (default 1). The numbers
# are in fuzz/ci_runs; long random campaigns are fuzz/campaign.sh.
# New inputs go to a scratch directory, never into the seed corpus; a crash
# leaves its input as BUILD_DIR/fuzz-findings/<target>-crash-*, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
scale=${2:-1}
findings="$build/fuzz-findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  binary="$build/$target"
  [ -x "$binary" ] || { echo "missing $binary"; exit 1; }
  runs=$(awk -v t="$target" '$1 == t { print $2 }' fuzz/ci_runs)
  [ -n "$runs" ] || { echo "$target: no number of runs in fuzz/ci_runs"; exit 1; }
  runs=$((runs * scale))
  mkdir -p "$scratch/$target"
  started=$SECONDS
  if "$binary" -seed=1 -runs="$runs" -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$scratch/$target" "$corpus" >"$findings/$target.log" 2>&1; then
    cov=$(grep -o 'cov: [0-9]*' "$findings/$target.log" | tail -1)
    echo "$target: $runs runs from seed 1 in $((SECONDS - started)) s, $cov, no findings"
  else
    echo "$target: FAILED"
    grep -E 'fuzz check failed|ERROR|SUMMARY|Test unit written' "$findings/$target.log" | head -10
    status=1
  fi
done
exit $status

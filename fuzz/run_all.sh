#!/usr/bin/env bash
# Replays each fuzz target's seed corpus, then fuzzes it for a fixed time.
#   fuzz/run_all.sh BUILD_DIR [SECONDS_PER_TARGET] [extra libFuzzer options]
# BUILD_DIR is configured with -DAMORTIX_FUZZ=ON (and AMORTIX_SANITIZE=ON).
# New inputs go to a scratch directory, never into the seed corpus; a crash
# leaves its input as BUILD_DIR/fuzz-findings/<target>-crash-*, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
findings="$build/fuzz-findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  binary="$build/$target"
  [ -x "$binary" ] || { echo "missing $binary"; exit 1; }
  mkdir -p "$scratch/$target"
  if "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$target-" "$@" \
    "$scratch/$target" "$corpus" >"$findings/$target.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$findings/$target.log" | awk '{print $2}')
    cov=$(grep -o 'cov: [0-9]*' "$findings/$target.log" | tail -1)
    echo "$target: ${runs:-?} runs in ${seconds} s, $cov, no findings"
  else
    echo "$target: FAILED"
    grep -E 'fuzz check failed|ERROR|SUMMARY|Test unit written' "$findings/$target.log" | head -10
    status=1
  fi
done
exit $status

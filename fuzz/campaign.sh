#!/usr/bin/env bash
# A long random fuzzing campaign, apart from CI: each target (or those
# named) runs for SECONDS from a random seed. What it finds stays:
#   - inputs that reach new code are merged into fuzz/corpus/<target>/
#     (libFuzzer's -merge=1 keeps only those that add coverage), so CI
#     replays them from then on; commit them;
#   - a crash or a failed check leaves its input in BUILD_DIR/fuzz-findings/
#     as <target>-crash-* (or -timeout-, -oom-); once the fault is mended,
#     copy it into the corpus under a name that says what it found.
#   fuzz/campaign.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
targets=("$@")
if ((${#targets[@]} == 0)); then
  for corpus in fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
findings="$build/fuzz-findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
  binary="$build/$target"
  corpus="fuzz/corpus/$target"
  [ -x "$binary" ] && [ -d "$corpus" ] || { echo "missing $binary or $corpus"; exit 1; }
  mkdir -p "$scratch/$target"
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  if "$binary" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch/$target" "$corpus" >"$findings/$target.campaign.log" 2>&1; then
    echo "$target: seed $seed, $seconds s, no findings"
  else
    echo "$target: seed $seed: FOUND (input in $findings/)"
    grep -E 'fuzz check failed|ERROR|SUMMARY|Test unit written' "$findings/$target.campaign.log" | head -10
    status=1
  fi
  before=$(find "$corpus" -type f | wc -l)
  "$binary" -merge=1 "$corpus" "$scratch/$target" >"$findings/$target.merge.log" 2>&1
  echo "$target: $(($(find "$corpus" -type f | wc -l) - before)) inputs added to $corpus"
done
exit $status

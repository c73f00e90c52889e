#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over every source a build
# compiles (the program, the tests, the benchmarks), or over the files given.
# Usage: scripts/tidy.sh BUILD_DIR [file ...]
#   BUILD_DIR is configured with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON (clang++
#   builds match clang-tidy's view of the flags best).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/tidy.sh BUILD_DIR [file ...]}
shift
[ -f "$build/compile_commands.json" ] || {
  echo "tidy: $build/compile_commands.json is missing (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
  exit 2
}
files=("$PWD/")
(($#)) && files=("$@")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -quiet -j "${AMORTIX_JOBS:-$(nproc)}" -p "$build" "${files[@]}" >"$log" 2>&1; then
  grep -E 'warning:|error:' -A3 "$log" | head -200
  echo "clang-tidy found problems"
  exit 1
fi
echo "clang-tidy: no findings"

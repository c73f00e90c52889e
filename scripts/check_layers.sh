#!/usr/bin/env bash
# The layer check: every #include "dir/..." in the program's own sources must
# name its own directory or one the table below allows, so no directory
# includes one above it (see docs/ARCHITECTURE.md). Tests (*_test.cpp,
# *_test_fixture.h), tests/, fuzz/ and bench/ stand above everything and may
# include anything. A directory missing from the table fails the check too:
# a new one gets its row, on its floor.
# Usage: scripts/check_layers.sh [source directory]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Directory: what it may include, as directories or single headers.
declare -A allowed=(
  [base]=""
  [console]="base"
  [core]="base console"
  [render]="base" # a library of its own: the printer stream and the PDF writer
  [platform]="base console render"
  [loan]="base console core"
  [calculator]="base console core loan"
  [events]="base console core loan"
  [engine]="base console core loan events"
  [options]="base console core loan"
  [formats]="base console core loan options events"
  [cost]="base console core loan events engine options"
  [csv]="base console core loan events engine options cost"
  [json]="base console core loan events engine options cost csv"
  [print]="base console core loan events engine options cost"
  [screen_reports]="base console core loan events engine options"
  [menu]="base console core loan events engine options formats"
  [app]="*"
)

failed=0
while IFS= read -r file; do
  dir=${file%%/*}
  case $dir in tests | fuzz | bench | build*) continue ;; esac
  case $file in *_test.cpp | *_test_fixture.h) continue ;; esac
  if [[ ! -v allowed[$dir] ]]; then
    echo "$file: directory $dir/ has no floor in scripts/check_layers.sh"
    failed=1
    continue
  fi
  [[ ${allowed[$dir]} == "*" ]] && continue
  while IFS=: read -r line header; do
    target=${header%%/*}
    [[ $target == "$dir" ]] && continue
    ok=0
    for entry in ${allowed[$dir]}; do
      if [[ $entry == "$target" || $entry == "$header" ]]; then
        ok=1
        break
      fi
    done
    if ((ok == 0)); then
      echo "$file:$line: $dir/ may not include $header (it may include: ${allowed[$dir]:-nothing of the program})"
      failed=1
    fi
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_0-9]+/[^"]+"' "$file" |
    sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | grep '/' | sort)

if ((failed)); then
  echo "layer check failed: an include points up a floor, or a directory has no floor"
  exit 1
fi
echo "layer check passed"

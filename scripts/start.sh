#!/usr/bin/env bash
# Builds Amortix (installing what is missing) and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
exec ./build/amortix

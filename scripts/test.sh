#!/usr/bin/env bash
# Builds Amortix (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir "${AMORTIX_BUILD_DIR:-build}" --output-on-failure -j "${AMORTIX_JOBS:-$(nproc)}"

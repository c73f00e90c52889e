#!/usr/bin/env bash
# Builds Amortix in this checkout (installing what is missing) and starts it
# in the directory it is called from, where the loans and COVER5.DAT live.
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$checkout" && scripts/setup.sh >&2)
exec "$checkout/build/amortix" "$@"

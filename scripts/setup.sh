#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# then configures and builds into build/ (or $AMORTIX_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ clang libclang-rt-dev cmake make pkg-config libncurses-dev libgtest-dev libbenchmark-dev libcli11-dev
  nlohmann-json3-dev libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core poppler-utils tmux groff-base
  dpkg-dev lintian bash-completion zsh fish clang-format clang-tidy strace)
# bench/portfolio_bench.sh also needs these; AMORTIX_BENCH=1 installs them.
[ "${AMORTIX_BENCH:-0}" = 1 ] && packages+=(time python3 nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# AMORTIX_BUILD_DIR: where to build (default build/; CI builds elsewhere).
build=${AMORTIX_BUILD_DIR:-build}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# Development builds treat warnings as errors; a plain cmake build does not.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMORTIX_WERROR=ON
elif ! grep -q '^AMORTIX_WERROR:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DAMORTIX_WERROR=ON
fi
cmake --build "$build" -j "${AMORTIX_JOBS:-$(nproc)}"  # AMORTIX_JOBS: fewer on a shared machine

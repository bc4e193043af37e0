#!/usr/bin/env bash
# Configures and builds everything into build/ (or $LX_BUILD_DIR), then prepares its Wine prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LX_BUILD_DIR:-$root/build}
jobs=${LX_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
fi
# The prefix exists even when the build stops, so tests of what did build can run.
"$root/tools/prefix.sh" "$build" no-register
cmake --build "$build" -j "$jobs" "$@"
"$root/tools/prefix.sh" "$build"

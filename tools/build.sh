#!/usr/bin/env bash
# Configures and builds everything for the chosen architecture into its build folder, then prepares its Wine prefix
# (not with LX_COMPILE_ONLY=1, which only compiles and links, for an architecture this machine may not run; it leaves
# the test programs out, whose sources the tested build compiles, unless LX_TESTS=ON).
set -euo pipefail
source "$(dirname "$0")/arch.sh"
root=$lx_root
build=$LX_BUILD
jobs=${LX_JOBS:-$(nproc)}
compile_only=${LX_COMPILE_ONLY:-}
tests=${LX_TESTS:-$([ -n "$compile_only" ] && echo OFF || echo ON)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$LX_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DLX_TESTS="$tests" \
    || lx_fail "CMake could not configure $build; see its messages above (tools/setup.sh installs what it needs)."
elif ! grep -qx "LX_TESTS:BOOL=$tests" "$build/CMakeCache.txt"; then
  cmake "$build" -DLX_TESTS="$tests" >/dev/null \
    || lx_fail "CMake could not configure $build again; see its messages above."
fi
# The prefix exists even when the build stops, so tests of what did build can run.
[ -n "$compile_only" ] || "$root/tools/prefix.sh" "$build" no-register
cmake --build "$build" -j "$jobs" "$@"
[ -n "$compile_only" ] || "$root/tools/prefix.sh" "$build"

#!/usr/bin/env bash
# Proves that a program outside the library's tree can use it through CMake as the README shows: tests/outer-project
# adds this checkout (add_subdirectory, tests off) and links the top area. It is configured afresh with the given
# toolchain, its own sources are compiled against the library's headers, and its link must take the library's
# archives and resource objects. The library itself is not compiled a second time (minutes of work).
# Usage: check-outer-project.sh CHECKOUT BUILD-FOLDER TOOLCHAIN-FILE
set -euo pipefail
root=$1 build=$2 toolchain=$3
fail() {
  echo "check-outer-project: $*"
  exit 1
}
rm -rf "$build"
mkdir -p "$build"
log=$build/configure.log
if ! cmake -S "$root/tests/outer-project" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DLX_CHECKOUT="$root" >"$log" 2>&1; then
  cat "$log"
  fail "the outer project could not be configured against $root."
fi
grep -qx 'LX_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the checkout, added from outside, builds its tests."
# The program's own objects: its source and the generated registration of the areas it links.
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's|^\(CMakeFiles/outer_program\.dir/[^:]*\.obj\):.*|\1|p')
[ ${#objects[@]} -eq 2 ] || fail "expected the program's source and its LinkedLayers.cpp as objects, found: ${objects[*]}"
ninja -C "$build" "${objects[@]}" >"$build/compile.log" 2>&1 || { cat "$build/compile.log"; fail "its sources did not compile."; }
inputs=$(ninja -C "$build" -t query outer_program.exe)
for input in lx/libframework.a lx/uilib/libuilib_planner.a lx/uilib/libuilib_foundation.a \
  'lx/uilib/CMakeFiles/uilib_foundation_res.dir/.*\.res'; do
  grep -qE "^ +(\| )?$input\$" <<<"$inputs" || fail "the program's link does not take $input."
done
echo "check-outer-project: configured against $root, ${#objects[@]} objects compiled, the link takes the library."

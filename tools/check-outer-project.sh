#!/usr/bin/env bash
# Proves that a program outside the library's tree can use it through CMake as the README shows: tests/outer-project
# adds this checkout (add_subdirectory, tests off) and links the top area. It is configured afresh with the given
# toolchain, its own sources are compiled against the library's headers, and its link must take the library's
# archives and resource objects. The program is then linked with the link command its own build gives, against the
# archives and resource objects of the library's build (the library is not compiled a second time, minutes of
# work), and run under Wine: it must start and end by itself (its /close switch) with exit code 0.
# Usage: check-outer-project.sh CHECKOUT BUILD-FOLDER TOOLCHAIN-FILE LIBRARY-BUILD-FOLDER ARCH
set -euo pipefail
root=$1 build=$2 toolchain=$3 library=$4 arch=$5
fail() {
  echo "check-outer-project: $*"
  exit 1
}
rm -rf "$build"
mkdir -p "$build"
# The library's build is reached through a link whose name holds a blank, so that every command below is checked
# with such a path.
ln -s "$library" "$build/library build"
library="$build/library build"
log=$build/configure.log
# The link's command line names its inputs itself rather than in a response file that ninja writes only as it links.
cat >"$build/no-response-files.cmake" <<'EOF'
foreach(lang C CXX)
  set(CMAKE_${lang}_USE_RESPONSE_FILE_FOR_OBJECTS 0)
  set(CMAKE_${lang}_USE_RESPONSE_FILE_FOR_LIBRARIES 0)
endforeach()
EOF
if ! cmake -S "$root/tests/outer-project" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DLX_CHECKOUT="$root" -DCMAKE_PROJECT_INCLUDE="$build/no-response-files.cmake" \
  >"$log" 2>&1; then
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
# The program's own link command, its library inputs taken from the library's build (the same layout below lx/).
link=$(ninja -C "$build" -t commands outer_program.exe | tail -n 1)
grep -q -- '-o outer_program\.exe' <<<"$link" || fail "no link command for the program: $link"
# The inputs name the library's folder through a variable, so that a path with blanks or shell characters stays one
# word of the command.
link=$(sed -E 's#(^| )lx/#\1"$LX_LIBRARY_BUILD"/#g' <<<"$link")
(cd "$build" && LX_LIBRARY_BUILD=$library bash -c "$link") >"$build/link.log" 2>&1 \
  || { cat "$build/link.log"; fail "the program did not link."; }
# Started in a Wine session of its own, it shows its frame, closes it and ends; a program that needs DLLs from
# beside the compiler does not start (Wine ends it with a status such as 0xC0000135).
set +e
LX_WINE_SESSION=outer_project timeout -k 10 120 "$root/tools/wine-run.sh" --prefix "$library/wineprefix" \
  --arch "$arch" "$build/outer_program.exe" /close >"$build/run.log" 2>&1
rc=$?
set -e
[ $rc -eq 0 ] || { cat "$build/run.log"; fail "the program did not start and end cleanly under Wine (exit code $rc)."; }
echo "check-outer-project: configured against $root, ${#objects[@]} objects compiled, the link takes the library," \
  "and the program linked against it starts and ends under Wine."

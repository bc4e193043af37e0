#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
source "$(dirname "$0")/arch.sh"
root=$lx_root
build=$LX_BUILD
"$root/tools/setup.sh" --printing
start=$SECONDS
"$root/tools/build.sh"
echo "Built in $((SECONDS - start)) s."
"$root/tools/check-layers.sh"
"$root/tools/check-layers.sh" --self-test
cd "$build"
rc=0
start=$SECONDS
mkdir -p "$build/Testing"
ctest --output-on-failure -j "${LX_JOBS:-$(nproc)}" 2>&1 | tee "$build/Testing/ctest-output.txt" || rc=$?
echo "Tests ran in $((SECONDS - start)) s."
# ctest names the entries it skipped but shows none of their output: each one with the reason its program gave.
skipped=$(awk '/^The following tests did not run:/ { on = 1; next }
  on && /^[[:space:]]/ { if (sub(/^[[:space:]]*[0-9]+ - /, "") && sub(/ \(Skipped\)$/, "")) print; next }
  { on = 0 }' "$build/Testing/ctest-output.txt" 2>/dev/null || true)
if [ -n "$skipped" ]; then
  echo "Skipped entries:"
  while read -r name; do
    reason=$(awk -v name="$name" '/^[0-9]+\/[0-9]+ Test: / { inside = substr($0, index($0, " Test: ") + 7) == name; next }
      inside && sub(/^Every test skipped \([0-9]+\): /, "") { print; exit }' \
      "$build/Testing/Temporary/LastTest.log" 2>/dev/null || true)
    echo "  $name: ${reason:-its program gave no reason}"
  done <<<"$skipped"
  # Where the printing tests are required, a printing entry that skipped fails the run.
  if [ -n "${LX_REQUIRE_PRINTING:-}" ] && grep -q '_print_queue$' <<<"$skipped"; then
    echo "The printing tests are required here (LX_REQUIRE_PRINTING), and a printing entry skipped."
    rc=1
  fi
fi
# ctest's print_queue_stop ends the printing tests' cupsd; this ends it too when ctest itself was stopped.
[ -d "$build/print-queue" ] && bash "$root/tools/print-queue.sh" stop "$build/print-queue" "$LX_ARCH" || true
# Stop the prefix's wineservers (its own and the test programs' sessions) and their services so nothing outlives
# the run.
for prefix in "$build/wineprefix" "$build"/wineprefix-sessions/*/; do
  [ -d "$prefix" ] && WINEPREFIX="$prefix" "$LX_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
done
exit $rc

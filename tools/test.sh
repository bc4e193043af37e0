#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
source "$(dirname "$0")/arch.sh"
root=$lx_root
build=$LX_BUILD
"$root/tools/setup.sh"
start=$SECONDS
"$root/tools/build.sh"
echo "Built in $((SECONDS - start)) s."
"$root/tools/check-layers.sh"
"$root/tools/check-layers.sh" --self-test
cd "$build"
rc=0
start=$SECONDS
ctest --output-on-failure -j "${LX_JOBS:-$(nproc)}" || rc=$?
echo "Tests ran in $((SECONDS - start)) s."
# ctest's print_queue_stop ends the printing tests' cupsd; this ends it too when ctest itself was stopped.
[ -d "$build/print-queue" ] && bash "$root/tools/print-queue.sh" stop "$build/print-queue" "$LX_ARCH" || true
# Stop the prefix's wineservers (its own and the test programs' sessions) and their services so nothing outlives
# the run.
for prefix in "$build/wineprefix" "$build"/wineprefix-sessions/*/; do
  [ -d "$prefix" ] && WINEPREFIX="$prefix" "$LX_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
done
exit $rc

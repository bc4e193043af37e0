#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LX_BUILD_DIR:-$root/build}
"$root/tools/setup.sh"
"$root/tools/build.sh"
"$root/tools/check-layers.sh"
cd "$build"
ctest --output-on-failure -j "${LX_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program on this
# display, or under Xvfb when there is none.
set -euo pipefail
source "$(dirname "$0")/arch.sh"
root=$lx_root
build=$LX_BUILD
"$root/tools/setup.sh"
"$root/tools/build.sh"
exe=$build/app/QlxMboxTrevolan.exe
if [ ! -f "$exe" ]; then
  echo "Everything is built; the program itself is not there yet."
  exit 0
fi
export LX_KEEP_DISPLAY=1
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting the program under Xvfb on :77."
  Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  export DISPLAY=:77
  sleep 1
fi
exec "$root/tools/wine-run.sh" --prefix "$build/wineprefix" --arch "$LX_ARCH" "$exe"

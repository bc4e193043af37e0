#!/usr/bin/env bash
# Makes the build tree's own Wine prefix, keeps one wineserver running for it,
# and registers the stand-ins there (never in any other prefix).
set -euo pipefail
build=$1
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
fi
wineserver -p 2>/dev/null || true
if [ -f "$build/standins/register.sh" ]; then
  bash "$build/standins/register.sh"
fi

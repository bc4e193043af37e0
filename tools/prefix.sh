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
  wineboot -i </dev/null >/dev/null 2>&1 || true
fi
# Wine processes must not hold the caller's output open, or a pipe never ends.
wineserver -p </dev/null >/dev/null 2>&1 || true
if [ -f "$build/standins/register.sh" ]; then
  bash "$build/standins/register.sh" </dev/null >/dev/null 2>&1
fi

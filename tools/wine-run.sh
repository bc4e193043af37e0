#!/usr/bin/env bash
# Runs a Windows program in the project's own Wine prefix, without a display.
# Usage: wine-run.sh [--prefix DIR] program.exe [args...]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--prefix" ]; then export WINEPREFIX=$2; shift 2; fi
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko downloads: this prefix needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export TZ=${TZ:-UTC}
[ "${LX_KEEP_DISPLAY:-0}" = 1 ] || unset DISPLAY
exec wine "$@"

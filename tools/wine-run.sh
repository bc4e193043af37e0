#!/usr/bin/env bash
# Runs a Windows program in the project's own Wine prefix, without a display, through the
# Wine loader of the program's architecture (never whichever the wrapper picks).
# Usage: wine-run.sh [--prefix DIR] [--arch i686|x86_64] program.exe [args...]
set -e
if [ "${1:-}" = "--prefix" ]; then export WINEPREFIX=$2; shift 2; fi
if [ "${1:-}" = "--arch" ]; then export LX_ARCH=$2; shift 2; fi
export LX_ARCH_SAID=1
source "$(dirname "$0")/arch.sh"
export WINEPREFIX=${WINEPREFIX:-$LX_BUILD/wineprefix}
export WINESERVER=$LX_WINESERVER
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko downloads: this prefix needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export TZ=${TZ:-UTC}
[ "${LX_KEEP_DISPLAY:-0}" = 1 ] || unset DISPLAY
exec "$WINELOADER" "$@"

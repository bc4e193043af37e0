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
# LX_WINE_SESSION=NAME (set by ctest for each test program) runs the program in a Wine session of its own: a
# prefix beside the build's one with a copy of its registry and the same drive C:, so its own wineserver. Programs
# side by side then share no window handles, clipboard, atoms or session settings: under Wine an MDI client can
# renumber or message a stale child handle that another program's new window has taken.
if [ -n "${LX_WINE_SESSION:-}" ]; then
  base=$WINEPREFIX
  sessions=$base-sessions
  own=$sessions/$LX_WINE_SESSION
  mkdir -p "$sessions"
  # Every wait here is bounded, so that a session that hangs ends the run as a failure that names it: a copy takes
  # seconds, and a server that is told to end does so in a few.
  (
    if ! flock -w 300 9; then
      echo "wine-run.sh: another run held the lock of $sessions for 300 s; $LX_WINE_SESSION does not run." >&2
      exit 1
    fi
    if [ ! -f "$own/.copied" ] || [ "$base/system.reg" -nt "$own/.copied" ] || [ "$base/user.reg" -nt "$own/.copied" ]; then
      # A server left from an earlier run would write its registry over the new copy when it ends.
      [ -d "$own" ] && WINEPREFIX=$own timeout -k 5 60 "$LX_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
      if [ -d "$own" ] && ! WINEPREFIX=$own timeout -k 5 60 "$LX_WINESERVER" -w </dev/null >/dev/null 2>&1; then
        echo "wine-run.sh: the Wine server of the session $own did not end within 60 s; $LX_WINE_SESSION does not run." >&2
        exit 1
      fi
      rm -rf "$own"
      mkdir -p "$own"
      cp -a "$base"/*.reg "$base/dosdevices" "$own/"
      [ -f "$base/.update-timestamp" ] && cp -a "$base/.update-timestamp" "$own/"
      ln -s "$base/drive_c" "$own/drive_c"
      touch "$own/.copied"
    fi
  ) 9>"$sessions/.lock"
  export WINEPREFIX=$own
fi
# LX_PRINT_QUEUE=FOLDER (set by ctest for the printing entries) points Wine's print spooler at the private cupsd
# that tools/print-queue.sh started there; Wine reads CUPS_SERVER when the program first asks for printers.
if [ -n "${LX_PRINT_QUEUE:-}" ] && [ -f "$LX_PRINT_QUEUE/server" ]; then
  export CUPS_SERVER=$(cat "$LX_PRINT_QUEUE/server")
fi
# No Mono or Gecko downloads: this prefix needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Test programs run in UTC whatever the caller's TZ says (their expected dates are UTC's); LX_TEST_TZ runs them in
# another zone on purpose. Other programs follow TZ.
if [ -n "${LX_WINE_SESSION:-}" ]; then
  export TZ=${LX_TEST_TZ:-UTC}
else
  export TZ=${TZ:-UTC}
fi
[ "${LX_KEEP_DISPLAY:-0}" = 1 ] || unset DISPLAY
exec "$WINELOADER" "$@"

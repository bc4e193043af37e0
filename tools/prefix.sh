#!/usr/bin/env bash
# Makes the build tree's own Wine prefix, keeps one wineserver running for it,
# and registers the stand-ins there (never in any other prefix) unless told "no-register".
set -euo pipefail
build=$1
register=${2:-register}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1 || true
fi
# Without a display Wine loads no graphics driver and creates no window; fall
# back to the null driver then, and use X11 whenever there is a display.
if ! grep -q '"Graphics"="x11,null"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f </dev/null >/dev/null 2>&1 || true
  # The desktop process started so far has no driver: restart it with the new one.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
fi
# Wine processes must not hold the caller's output open, or a pipe never ends.
wineserver -p </dev/null >/dev/null 2>&1 || true
if [ "$register" = register ] && [ -f "$build/standins/register.sh" ]; then
  bash "$build/standins/register.sh" </dev/null >/dev/null 2>&1
fi

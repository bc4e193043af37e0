#!/usr/bin/env bash
# Makes the build tree's own Wine prefix for the chosen architecture, keeps one wineserver running
# for it, and registers the stand-ins there (never in any other prefix) unless told "no-register".
set -euo pipefail
source "$(dirname "$0")/arch.sh"
build=$1
register=${2:-register}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINESERVER=$LX_WINESERVER
[ "$LX_ARCH" = x86_64 ] && export WINEARCH=win64 || export WINEARCH=win32
unset DISPLAY
wine() { "$WINELOADER" "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  mkdir -p "$build"
  wine wineboot -i </dev/null >/dev/null 2>&1 || true
  # The registry files are written when the server has finished with the prefix.
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  [ -f "$WINEPREFIX/system.reg" ] \
    || lx_fail "Wine did not create its prefix $WINEPREFIX; remove that folder and run again, or run '$WINELOADER wineboot -i' with WINEPREFIX set to see why."
fi
# Without a display Wine loads no graphics driver and creates no window; fall
# back to the null driver then, and use X11 whenever there is a display.
if ! grep -q '"Graphics"="x11,null"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f </dev/null >/dev/null 2>&1 || true
  # The desktop process started so far has no driver: restart it with the new one.
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
fi
# The caption buttons, the size grip and the menu glyphs are drawn with the Marlett symbol font;
# 64-bit Wine does not always find Wine's own copy, so the prefix keeps one in its font folder.
fonts=$WINEPREFIX/drive_c/windows/Fonts
if [ ! -f "$fonts/marlett.ttf" ]; then
  src=/usr/share/wine/fonts/marlett.ttf
  [ -f "$src" ] || lx_fail "the Marlett font $src is missing; install Debian's fonts-wine (tools/setup.sh does)."
  mkdir -p "$fonts"
  cp "$src" "$fonts/marlett.ttf"
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Marlett (TrueType)' /d marlett.ttf /f \
    </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
fi
# Wine processes must not hold the caller's output open, or a pipe never ends.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
if [ "$register" = register ] && [ -f "$build/standins/register.sh" ]; then
  bash "$build/standins/register.sh" </dev/null >/dev/null 2>&1 \
    || lx_fail "the Outlook stand-ins did not register in $WINEPREFIX; run 'bash $build/standins/register.sh' to see why."
fi
# The server writes the registry when it stops: the tests' own sessions copy it from the disk (tools/wine-run.sh).
"$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
"$WINESERVER" -w </dev/null >/dev/null 2>&1 || true

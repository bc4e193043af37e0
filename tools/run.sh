#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program on this display. With no
# display it starts the program under Xvfb inside Wine's virtual desktop (there is no window manager
# there, and the desktop draws the window captions and frames), writes a picture of the screen to
# <build>/screenshots/main-window.png, and ends the program again (nobody could use it there).
set -euo pipefail
source "$(dirname "$0")/arch.sh"
root=$lx_root
build=$LX_BUILD
"$root/tools/setup.sh" </dev/null
"$root/tools/build.sh" </dev/null
exe=$build/app/QlxMboxTrevolan.exe
if [ ! -f "$exe" ]; then
  echo "Everything is built, but the program $exe is missing." >&2
  exit 1
fi
run=( "$root/tools/wine-run.sh" --prefix "$build/wineprefix" --arch "$LX_ARCH" "$exe" )
export LX_KEEP_DISPLAY=1
if [ -n "${DISPLAY:-}" ]; then
  exec "${run[@]}" </dev/null
fi

echo "No display: starting the program under Xvfb on :77, inside Wine's virtual desktop."
screen=1280x1024
Xvfb :77 -screen 0 ${screen}x24 </dev/null >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:77
program=
cleanup() {
  if [ -n "$program" ]; then
    "$root/tools/wine-run.sh" --prefix "$build/wineprefix" --arch "$LX_ARCH" taskkill.exe /f /im "$(basename "$exe")" \
      </dev/null >/dev/null 2>&1 || true
    kill "$program" 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 2
# The desktop fills the screen; the program is named by its path on Wine's drive Z:.
windows_exe="Z:${exe//\//\\}"
"$root/tools/wine-run.sh" --prefix "$build/wineprefix" --arch "$LX_ARCH" explorer.exe "/desktop=Trevolan,$screen" \
  "$windows_exe" </dev/null >/dev/null 2>&1 &
program=$!
# The main frame shows, then its start-up asks for mailboxes: give it time to draw.
sleep "${LX_SCREENSHOT_DELAY:-15}"
shots=$build/screenshots
mkdir -p "$shots"
if command -v import >/dev/null; then
  import -window root "$shots/main-window.png"
  echo "The screen with the main window: $shots/main-window.png"
else
  echo "imagemagick's import is missing: no picture of the screen." >&2
fi
echo "Ending the program (under Xvfb nobody can use it)."

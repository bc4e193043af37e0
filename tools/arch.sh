# Sourced by the scripts: chooses the Windows architecture, its build folder and its Wine loader.
# LX_ARCH=i686|x86_64 chooses; otherwise i686 where this machine runs 32-bit code, else x86_64.
# Sets LX_ARCH, LX_BUILD (the build folder), LX_TOOLCHAIN, WINELOADER and LX_WINESERVER.
lx_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Runs a hand-made 93-byte i386 ELF that only exits 0: the kernel's answer, whatever is installed.
lx_runs_32bit() {
  local dir probe
  dir=$(mktemp -d)
  probe=$dir/probe32
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\x31\xdb\xb8\x01\x00\x00\x00\xcd\x80' >"$probe"
  chmod +x "$probe"
  local rc=0
  "$probe" 2>/dev/null || rc=$?
  rm -rf "$dir"
  [ $rc -eq 0 ] || return 1
  # Where the 32-bit Wine loader is installed, it must start too.
  if [ -x /usr/lib/wine/wine ]; then
    /usr/lib/wine/wine --version >/dev/null 2>&1 || return 1
  fi
  return 0
}

if [ -z "${LX_ARCH:-}" ]; then
  if lx_runs_32bit; then
    LX_ARCH=i686
    lx_why="this machine runs 32-bit code; LX_ARCH=x86_64 builds the 64-bit program"
  else
    LX_ARCH=x86_64
    lx_why="this machine runs no 32-bit code; LX_ARCH=i686 builds the 32-bit program, which needs a machine that does"
  fi
else
  lx_why="chosen by LX_ARCH"
fi
case "$LX_ARCH" in
  i686) WINELOADER=/usr/lib/wine/wine; LX_WINESERVER=/usr/lib/wine/wineserver32 ;;
  x86_64) WINELOADER=/usr/lib/wine/wine64; LX_WINESERVER=/usr/lib/wine/wineserver64 ;;
  *) echo "LX_ARCH must be i686 or x86_64, not '$LX_ARCH'." >&2; exit 2 ;;
esac
if [ -z "${LX_ARCH_SAID:-}" ]; then
  echo "Building for $LX_ARCH Windows: $lx_why."
  export LX_ARCH_SAID=1
fi
export LX_ARCH WINELOADER LX_WINESERVER
LX_BUILD=${LX_BUILD_DIR:-$lx_root/build/$LX_ARCH}
LX_TOOLCHAIN=$lx_root/cmake/mingw-$LX_ARCH.cmake
export LX_BUILD

# Stops with a one-line cause and what to do about it.
lx_fail() {
  echo "Stopped: $*" >&2
  exit 1
}

#!/usr/bin/env bash
# Installs what the build and the tests of the chosen architecture need on Debian, when it is missing.
set -euo pipefail
source "$(dirname "$0")/arch.sh"
need=(cmake ninja-build googletest xvfb fonts-wine fp-utils imagemagick clang-format)
if [ "$LX_ARCH" = i686 ]; then
  need+=(g++-mingw-w64-i686-posix wine wine32:i386)
else
  need+=(g++-mingw-w64-x86-64-posix wine64)
fi
# CI also compiles the other architecture (LX_ALSO_COMPILE): its compiler only, as nothing of it runs.
case "${LX_ALSO_COMPILE:-}" in
  i686) need+=(g++-mingw-w64-i686-posix) ;;
  x86_64) need+=(g++-mingw-w64-x86-64-posix) ;;
esac
missing=()
if [ "$LX_ARCH" = i686 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  missing=("${need[@]}")
else
  for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  if [ "$LX_ARCH" = i686 ]; then $SUDO dpkg --add-architecture i386; fi
  $SUDO apt-get update -qq </dev/null || lx_fail "apt-get update failed; check the network to Debian's mirrors and run again."
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" </dev/null \
    || lx_fail "installing ${missing[*]} failed; see apt-get's messages above."
fi
# The printing tests' PDF printer (tools/print-queue.sh): the spooler with its PDF backend, the PDF readers, and the
# spooler's client library that Wine loads, of Wine's architecture; without recommends, which would bring the
# spooler's network discovery and many printer drivers.
print_need=(printer-driver-cups-pdf cups-client poppler-utils)
if [ "$LX_ARCH" = i686 ]; then print_need+=(libcups2:i386); else print_need+=(libcups2); fi
print_missing=()
for p in "${print_need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || print_missing+=("$p")
done
if [ ${#print_missing[@]} -gt 0 ]; then
  echo "Installing for the printing tests: ${print_missing[*]}"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  { $SUDO apt-get update -qq </dev/null \
    && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${print_missing[@]}" </dev/null; } \
    || echo "Installing ${print_missing[*]} failed; the printing tests will skip."
fi
"$WINELOADER" --version >/dev/null 2>&1 \
  || lx_fail "the $LX_ARCH Wine loader $WINELOADER does not start on this machine; use LX_ARCH=x86_64 (or i686 on a machine that runs 32-bit code)."

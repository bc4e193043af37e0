#!/usr/bin/env bash
# Installs what the build and the tests of the chosen architecture need on Debian, when it is missing.
# --printing also installs what the printing tests' private PDF printer needs (tools/print-queue.sh); tools/test.sh
# asks for it, tools/run.sh does not.
set -euo pipefail
source "$(dirname "$0")/arch.sh"
printing=
case "${1:-}" in
  --printing) printing=1 ;;
  "") ;;
  *) echo "usage: setup.sh [--printing]" >&2; exit 2 ;;
esac
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo

# Another package run (apt, dpkg, an unattended upgrade, another of these scripts) holds one of these locks while it
# works. Package steps wait for it, 15 minutes at most in all.
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
apt_wait=900
apt_deadline=
apt_said_wait=

# The process that holds one of the locks, as "pid: command", or nothing (apt and dpkg lock with fcntl, which
# /proc/locks lists by device and inode).
apt_lock_holder() {
  local ids=() file dev inode
  for file in "${apt_locks[@]}"; do
    [ -e "$file" ] || continue
    read -r dev inode < <(stat -L -c '%d %i' "$file")
    ids+=("$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff | ((dev >> 32) & ~0xfff))) \
      $(((dev & 0xff) | ((dev >> 12) & ~0xff))) "$inode")")
  done
  [ ${#ids[@]} -gt 0 ] || return 0
  local pid
  pid=$(awk -v ids="${ids[*]}" '
    BEGIN { n = split(ids, list, " "); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    { at = ($2 == "->") ? 1 : 0; if ($(6 + at) in wanted) { print $(5 + at); exit } }' /proc/locks)
  [ -n "$pid" ] || return 0
  echo "$pid: $(tr '\0\n' '  ' 2>/dev/null </proc/"$pid"/cmdline | cut -c 1-100)"
}

# Waits until no other package run holds a lock; stops with the reason when the time is up.
apt_wait_for_others() {
  [ -n "$apt_deadline" ] || apt_deadline=$((SECONDS + apt_wait))
  local holder
  while holder=$(apt_lock_holder) && [ -n "$holder" ]; do
    [ $SECONDS -lt $apt_deadline ] \
      || lx_fail "another package run (process $holder) still holds apt's or dpkg's lock after $((apt_wait / 60)) minutes of waiting; run again when it has finished."
    if [ -z "$apt_said_wait" ]; then
      echo "Waiting for another package run to finish (process $holder), $((apt_wait / 60)) minutes at most."
      apt_said_wait=1
    fi
    sleep 3
  done
}

# Runs a package command once no other package run holds a lock. apt-get waits for dpkg's locks itself until the
# deadline (DPkg::Lock::Timeout), but not for the lists lock of "apt-get update": a command that fails while
# another run has just taken a lock is run again after it.
apt_step() {
  while :; do
    apt_wait_for_others
    if "$@"; then
      return 0
    fi
    [ -n "$(apt_lock_holder)" ] && [ $SECONDS -lt "$apt_deadline" ] || return 1
  done
}

# The lock timeout for apt-get: what is left until the deadline.
apt_timeout() {
  local left=$((apt_deadline - SECONDS))
  echo $((left > 0 ? left : 0))
}

apt_update() {
  $SUDO apt-get update -qq </dev/null
}

apt_install() {
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$(apt_timeout)" install -y -qq "$@" </dev/null
}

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
  if [ "$LX_ARCH" = i686 ]; then
    apt_step $SUDO dpkg --add-architecture i386 || lx_fail "dpkg could not add the i386 architecture; see its message above."
  fi
  apt_step apt_update || lx_fail "apt-get update failed; check the network to Debian's mirrors and run again."
  apt_step apt_install "${missing[@]}" || lx_fail "installing ${missing[*]} failed; see apt-get's messages above."
fi
# The printing tests' PDF printer (tools/print-queue.sh): the spooler with its PDF backend, the PDF readers, and the
# spooler's client library that Wine loads, of Wine's architecture; without recommends, which would bring the
# spooler's network discovery and many printer drivers.
if [ -n "$printing" ]; then
  print_need=(printer-driver-cups-pdf cups-client poppler-utils)
  if [ "$LX_ARCH" = i686 ]; then print_need+=(libcups2:i386); else print_need+=(libcups2); fi
  print_missing=()
  for p in "${print_need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || print_missing+=("$p")
  done
  if [ ${#print_missing[@]} -gt 0 ]; then
    echo "Installing for the printing tests: ${print_missing[*]}"
    { apt_step apt_update && apt_step apt_install --no-install-recommends "${print_missing[@]}"; } \
      || if [ -n "${LX_REQUIRE_PRINTING:-}" ]; then
        lx_fail "installing ${print_missing[*]} failed, and the printing tests are required here (LX_REQUIRE_PRINTING)."
      else
        echo "Installing ${print_missing[*]} failed; the printing tests will skip."
      fi
  fi
fi
"$WINELOADER" --version >/dev/null 2>&1 \
  || lx_fail "the $LX_ARCH Wine loader $WINELOADER does not start on this machine; use LX_ARCH=x86_64 (or i686 on a machine that runs 32-bit code)."

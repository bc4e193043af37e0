#!/usr/bin/env bash
# Checks that a benchmark never reports a failed run as a figure: a tiny run exits 0 and prints each figure line
# (none of them nan or inf), and a run made to fail exits non-zero, says why and prints none of them.
# Usage: check-bench.sh PREFIX ARCH BENCH.exe "TINY ARGS" FAILURE "FAILURE ARGS" FIGURE-PATTERN...
#   FAILURE: "no-display" runs in a Wine session of its own whose only display driver is X11, with no X display:
#            Wine then loads no display driver and no window can be made. "input" makes it fail by its arguments
#            alone (an empty mailbox, no rows).
#   FIGURE-PATTERN: an extended regular expression each figure line of the tiny run matches.
set -u
prefix=$1 arch=$2 bench=$3 tiny=$4 failure=$5 failargs=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
export LX_ARCH=$arch LX_ARCH_SAID=1
source "$here/arch.sh"
session=${LX_WINE_SESSION:-$(basename "$bench" .exe)}
status=0

fail() {
  echo "check-bench: $*"
  status=1
}

# Runs the benchmark (or a Wine program) in a session; its output on stdout, its exit code as the function's.
run_in() {
  local name=$1
  shift
  LX_WINE_SESSION=$name "$here/wine-run.sh" --prefix "$prefix" --arch "$arch" "$@" </dev/null 2>&1
}

echo "== tiny run: $(basename "$bench") $tiny"
# shellcheck disable=SC2086
output=$(run_in "$session" "$bench" $tiny)
rc=$?
echo "$output"
[ $rc -eq 0 ] || fail "the tiny run ended with exit code $rc"
for pattern in "$@"; do
  grep -Eq -- "$pattern" <<<"$output" || fail "no line of the tiny run matches '$pattern'"
done
if grep -Eiq -- '(^|[^a-z])(-?nan|-?inf)([^a-z]|$)|benchmark failed' <<<"$output"; then
  fail "the tiny run printed nan, inf or a failure"
fi

failsession=$session
if [ "$failure" = no-display ]; then
  failsession=$session-nodisplay
  # Only the X11 driver, and no DISPLAY (wine-run.sh unsets it unless told to keep it): the session's desktop
  # loads no driver.
  export LX_KEEP_DISPLAY=0
  run_in "$failsession" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null ||
    fail "the display drivers of the session $failsession could not be set"
  # A desktop process started before the change keeps its driver: end the session's server and all in it.
  WINEPREFIX=$prefix-sessions/$failsession "$LX_WINESERVER" -k </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix-sessions/$failsession "$LX_WINESERVER" -w </dev/null >/dev/null 2>&1
fi
echo "== made failure ($failure): $(basename "$bench") $failargs"
# shellcheck disable=SC2086
output=$(run_in "$failsession" "$bench" $failargs)
rc=$?
echo "$output"
[ $rc -ne 0 ] || fail "the run made to fail ended with exit code 0"
grep -q "benchmark failed: " <<<"$output" || fail "the run made to fail did not say why"
for pattern in "$@"; do
  if grep -Eq -- "$pattern" <<<"$output"; then
    fail "the run made to fail printed a figure line matching '$pattern'"
  fi
done
[ $status -eq 0 ] && echo "check-bench: $(basename "$bench") passed"
exit $status

#!/usr/bin/env bash
# Checks that a benchmark never reports a failed run as a figure: a tiny run exits 0 and prints each figure line
# (none of them nan or inf), and a run made to fail exits non-zero, says why and prints none of them.
# Usage: check-bench.sh PREFIX ARCH BENCH.exe "TINY ARGS" "FAILURE ARGS" FAILURE-PATTERN FIGURE-PATTERN...
#   The run made to fail has LX_BENCH_MADE_TO_FAIL=1 in its environment: the benchmark leaves the last unit of its
#   timed work undone (a message cut from its mailbox, a row not added), so that its check of what was done fails.
#   FAILURE-PATTERN: an extended regular expression the reason of that check matches (after "benchmark failed: ").
#   FIGURE-PATTERN: an extended regular expression each figure line of the tiny run matches.
# Each run has a time limit (LX_BENCH_RUN_LIMIT seconds, default 240), so that a run that hangs ends as a failure
# with what it printed, well inside ctest's limit for the entry.
set -u
prefix=$1 arch=$2 bench=$3 tiny=$4 failargs=$5 failpattern=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
export LX_ARCH=$arch LX_ARCH_SAID=1
source "$here/arch.sh"
session=${LX_WINE_SESSION:-$(basename "$bench" .exe)}
limit=${LX_BENCH_RUN_LIMIT:-240}
status=0

fail() {
  echo "check-bench: $*"
  status=1
}

# Runs the benchmark in its session, for at most the time limit; its output on stdout, its exit code as the
# function's (124 when the limit ended it).
run_in() {
  local rc=0
  LX_WINE_SESSION=$session timeout -k 10 "$limit" "$here/wine-run.sh" --prefix "$prefix" --arch "$arch" "$@" \
    </dev/null 2>&1 || rc=$?
  if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
    # What the run left in its session ends with it.
    WINEPREFIX=$prefix-sessions/$session timeout 30 "$LX_WINESERVER" -k </dev/null >/dev/null 2>&1
    rc=124
  fi
  return $rc
}

# Says how a run ended when it did not end as it should.
explain() {
  local what=$1 rc=$2 output=$3
  if [ "$rc" -eq 124 ]; then
    fail "the $what did not end within $limit s and was stopped"
  elif [ -z "$output" ]; then
    fail "the $what ended with exit code $rc and printed nothing: it ended before main reported (Wine did not start it, or its process was ended from outside)"
  else
    fail "the $what ended with exit code $rc"
  fi
}

echo "== tiny run: $(basename "$bench") $tiny"
# shellcheck disable=SC2086
output=$(run_in "$bench" $tiny)
rc=$?
echo "$output"
[ $rc -eq 0 ] || explain "tiny run" $rc "$output"
for pattern in "$@"; do
  grep -Eq -- "$pattern" <<<"$output" || fail "no line of the tiny run matches '$pattern'"
done
if grep -Eiq -- '(^|[^a-z])(-?nan|-?inf)([^a-z]|$)|benchmark failed' <<<"$output"; then
  fail "the tiny run printed nan, inf or a failure"
fi

echo "== made to fail: $(basename "$bench") $failargs"
# shellcheck disable=SC2086
output=$(LX_BENCH_MADE_TO_FAIL=1 run_in "$bench" $failargs)
rc=$?
echo "$output"
if [ $rc -eq 0 ]; then
  fail "the run made to fail ended with exit code 0"
elif [ $rc -eq 124 ] || [ -z "$output" ]; then
  explain "run made to fail" $rc "$output"
fi
grep -Eq -- "^benchmark failed: ($failpattern)" <<<"$output" ||
  fail "the run made to fail did not say that its check of what was done failed ('benchmark failed: $failpattern')"
for pattern in "$@"; do
  if grep -Eq -- "$pattern" <<<"$output"; then
    fail "the run made to fail printed a figure line matching '$pattern'"
  fi
done
[ $status -eq 0 ] && echo "check-bench: $(basename "$bench") passed"
exit $status

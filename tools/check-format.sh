#!/usr/bin/env bash
# Changed lines of C++ sources follow .clang-format (git clang-format), never whole files.
# Lines changed since the base: LX_FORMAT_BASE when set; on a branch its merge base with main; on main the
# last commit's first parent (for a merge, everything the merged branch brought). Uncommitted changes count too.
# "--fix" rewrites those lines in place instead of reporting them (stage the changes first: git add).
set -euo pipefail
source "$(dirname "$0")/arch.sh" >/dev/null
cd "$lx_root"
fix=""
[ "${1:-}" = --fix ] && fix=1
command -v git-clang-format >/dev/null && command -v clang-format >/dev/null \
  || lx_fail "git clang-format is missing; install Debian's clang-format (tools/setup.sh does)."
if ! git rev-parse --verify -q HEAD >/dev/null 2>&1; then
  echo "Format check skipped: $lx_root is not a git checkout."
  exit 0
fi
base=${LX_FORMAT_BASE:-}
if [ -z "$base" ]; then
  main=$(git rev-parse --verify -q main 2>/dev/null || git rev-parse --verify -q origin/main 2>/dev/null || true)
  if [ -n "$main" ] && [ "$main" != "$(git rev-parse HEAD)" ]; then
    base=$(git merge-base HEAD "$main")
  else
    base=$(git rev-parse --verify -q 'HEAD^1' 2>/dev/null || true)
  fi
fi
if [ -z "$base" ]; then
  echo "Format check skipped: no earlier commit to compare with."
  exit 0
fi
folders=()
for d in framework mailbox export uilib app tests bench standins; do [ -d "$d" ] && folders+=("$d"); done
if [ -n "$fix" ]; then
  git clang-format --extensions h,cpp "$base" -- "${folders[@]}" || true
  exit 0
fi
out=$(git clang-format --diff --extensions h,cpp "$base" -- "${folders[@]}" 2>&1 || true)
if grep -q '^diff ' <<<"$out"; then
  echo "$out"
  echo "Changed lines since $(git rev-parse --short "$base") do not follow .clang-format (see the diff above);"
  echo "'bash tools/check-format.sh --fix' rewrites them."
  exit 1
fi
echo "Changed lines since $(git rev-parse --short "$base") follow .clang-format."

#!/usr/bin/env bash
# Headers never include from a higher layer: framework < uilib, mailbox, export < app.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bad=0
check() { # folder, forbidden include prefixes...
  local dir=$1; shift
  [ -d "$dir" ] || return 0
  for f in "$@"; do
    if grep -rnE "#include +\"$f/" "$dir" --include='*.h' --include='*.cpp'; then bad=1; fi
  done
}
check framework uilib mailbox export app
check mailbox uilib export app
check export uilib app mailbox
check uilib mailbox export app
if [ $bad -ne 0 ]; then echo "Layering broken: see the includes above."; exit 1; fi

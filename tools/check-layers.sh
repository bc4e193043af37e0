#!/usr/bin/env bash
# Headers never include from a higher layer: framework < uilib, mailbox, export < app. Inside uilib the areas
# are ordered as uilib/CMakeLists.txt builds them: a lower area includes no header of a higher one, and its
# headers forward-declare no class a higher area defines unless tools/check-layers.allow names it with a reason.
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

# The uilib areas present, lowest first.
areas=()
for area in $(sed -n 's/.*foreach(area IN ITEMS \([^)]*\)).*/\1/p' uilib/CMakeLists.txt); do
  [ -d "uilib/$area" ] && areas+=("$area")
done
declare -A rank
for i in "${!areas[@]}"; do rank[${areas[$i]}]=$i; done

for i in "${!areas[@]}"; do
  for higher in "${areas[@]:$((i + 1))}"; do
    check "uilib/${areas[$i]}" "uilib/$higher"
  done
done
if [ $bad -ne 0 ]; then echo "Layering of the uilib areas broken (order: ${areas[*]}): see the includes above."; exit 1; fi

# Classes and structs defined at the top level of a uilib header, with their area.
declare -A defined
while IFS=: read -r file _ text; do
  name=$(sed -E 's/^(class|struct) +([A-Za-z0-9_]+).*/\2/' <<<"$text")
  area=$(cut -d/ -f2 <<<"$file")
  [ -n "${rank[$area]:-}" ] && defined[$name]=$area
done < <(grep -HnE '^(class|struct) +[A-Za-z_][A-Za-z0-9_]*( +final)? *(:[^;]*|\{[^;]*)?$' uilib/*/*.h || true)

allowed() { # header, class
  local header class reason
  while read -r header class reason; do
    [[ -z "$header" || "$header" == \#* ]] && continue
    if [[ "$1" == $header && ( "$class" == "*" || "$class" == "$2" ) ]]; then return 0; fi
  done < tools/check-layers.allow
  return 1
}

while IFS=: read -r file line text; do
  name=$(sed -E 's/^(class|struct) +([A-Za-z0-9_]+).*/\2/' <<<"$text")
  area=$(cut -d/ -f2 <<<"$file")
  owner=${defined[$name]:-}
  [ -n "$owner" ] && [ -n "${rank[$area]:-}" ] || continue
  if [ "${rank[$owner]}" -gt "${rank[$area]}" ] && ! allowed "$file" "$name"; then
    echo "$file:$line: $name is defined in the higher area uilib/$owner"
    bad=1
  fi
done < <(grep -HnE '^(class|struct) +[A-Za-z_][A-Za-z0-9_]* *;' uilib/*/*.h || true)
if [ $bad -ne 0 ]; then
  echo "Forward declarations of higher-area classes: reach them through the area's services, or list them with"
  echo "the reason in tools/check-layers.allow."
  exit 1
fi

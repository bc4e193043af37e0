#!/usr/bin/env bash
# Headers never include from a higher layer: framework < uilib, mailbox, export < app. Inside uilib the areas
# are ordered as uilib/Areas.txt lists them: a lower area includes no header of a higher one, and its headers
# forward-declare no class a higher area defines unless tools/check-layers.allow names it with a reason. Every
# header below uilib/ counts, in an area's sub-folders too.
# One pass: two searches of the tree, read by one awk program.
# "--self-test" runs the check on a copy of the tree as it is, then with a wrong include and with a wrong forward
# declaration planted in the copy, and fails unless the first passes and each planted fault is found.
set -euo pipefail
root=${LX_LAYERS_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
if [ "${1:-}" = --self-test ]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  (cd "$root" && find framework mailbox export uilib tools/check-layers.allow \( -name '*.h' -o -name '*.cpp' \
    -o -name '*.txt' -o -name '*.allow' \) -print0 | tar -c --null -T - -f -) | tar -x -C "$copy" -f -
  expect() { # expect pass|fail what
    local rc=0
    LX_LAYERS_ROOT=$copy bash "$self" >"$copy/out.txt" 2>&1 || rc=$?
    if { [ "$1" = pass ] && [ $rc -ne 0 ]; } || { [ "$1" = fail ] && [ $rc -eq 0 ]; }; then
      cat "$copy/out.txt"
      echo "Layer check self-test: $2 should $1 but did not."
      exit 1
    fi
  }
  expect pass "the tree as it is"
  low="$copy/uilib/calendar/Calendar.h"
  cp "$low" "$copy/saved.h"
  printf '%s\n' '#include "uilib/planner/views/PlannerView.h"' >>"$low"
  expect fail "an include of a higher area's sub-folder header"
  cp "$copy/saved.h" "$low"
  printf '%s\n' 'class CLxPlannerView;' >>"$low"
  expect fail "a forward declaration of a class a higher area defines in a sub-folder"
  echo "Layer check self-test: the tree passes and both planted faults are found."
  exit 0
fi
cd "$root"

# The uilib areas present, lowest first.
areas=()
while read -r area; do
  [[ "$area" =~ ^[a-z]+$ && -d "uilib/$area" ]] && areas+=("$area")
done <uilib/Areas.txt

dirs=()
for d in framework mailbox export uilib; do [ -d "$d" ] && dirs+=("$d"); done
# Every include of a project folder, then every top-level class line of a uilib area header.
{
  grep -rnE '#include +"(uilib|mailbox|export|app)/' "${dirs[@]}" --include='*.h' --include='*.cpp' \
    | sed 's/^/I:/' || true
  grep -rHnE '^(class|struct) +[A-Za-z_][A-Za-z0-9_]*( +final)? *(:[^;]*|\{[^;]*)?$|^(class|struct) +[A-Za-z_][A-Za-z0-9_]* *;' \
    uilib --include='*.h' 2>/dev/null | sed 's/^/C:/' || true
} | awk -v areas="${areas[*]}" -v allowFile=tools/check-layers.allow '
function glob_re(p) { gsub(/[.+^$(){}|\\]/, "\\\\&", p); gsub(/\*/, ".*", p); gsub(/\?/, ".", p); return "^" p "$" }
BEGIN {
  n = split(areas, list, " ")
  for (i = 1; i <= n; i++) rank[list[i]] = i
  forbid["framework"] = "uilib mailbox export app"
  forbid["mailbox"] = "uilib export app"
  forbid["export"] = "uilib app mailbox"
  forbid["uilib"] = "mailbox export app"
  while ((getline line < allowFile) > 0) {
    if (line ~ /^[ \t]*(#|$)/) continue
    split(line, f, /[ \t]+/)
    allowed++
    allowRe[allowed] = glob_re(f[1]); allowClass[allowed] = f[2]
  }
  badLayer = 0; badArea = 0; badForward = 0
}
function is_allowed(file, cls,   i) {
  for (i = 1; i <= allowed; i++)
    if (file ~ allowRe[i] && (allowClass[i] == "*" || allowClass[i] == cls)) return 1
  return 0
}
/^I:/ {
  rec = substr($0, 3)
  file = rec; sub(/:.*/, "", file)
  split(file, parts, "/")
  top = parts[1]
  target = rec; sub(/^[^:]*:[0-9]+:/, "", target)
  match(target, /#include +"[^"]*"/)
  inc = substr(target, RSTART, RLENGTH); sub(/^#include +"/, "", inc)
  split(inc, ip, "/")
  nf = split(forbid[top], fl, " ")
  for (i = 1; i <= nf; i++) if (ip[1] == fl[i]) { print rec; badLayer = 1; next }
  if (top == "uilib" && ip[1] == "uilib" && (parts[2] in rank) && (ip[2] in rank) && rank[ip[2]] > rank[parts[2]]) {
    areaLines[++areaCount] = rec
  }
  next
}
/^C:/ {
  rec = substr($0, 3)
  file = rec; sub(/:.*/, "", file)
  line = rec; sub(/^[^:]*:/, "", line); text = line; sub(/^[0-9]+:/, "", text); sub(/:.*/, "", line)
  split(file, parts, "/")
  name = text; sub(/^(class|struct) +/, "", name); sub(/[^A-Za-z0-9_].*/, "", name)
  if (text ~ /^(class|struct) +[A-Za-z_][A-Za-z0-9_]* *;/) {
    fwdCount++; fwdFile[fwdCount] = file; fwdLine[fwdCount] = line; fwdName[fwdCount] = name; fwdArea[fwdCount] = parts[2]
  } else if (parts[2] in rank) {
    defined[name] = parts[2]
  }
  next
}
END {
  if (badLayer) { print "Layering broken: see the includes above."; exit 1 }
  for (i = 1; i <= areaCount; i++) print areaLines[i]
  if (areaCount > 0) { print "Layering of the uilib areas broken (order: " areas "): see the includes above."; exit 1 }
  for (i = 1; i <= fwdCount; i++) {
    owner = defined[fwdName[i]]
    if (owner == "" || !(fwdArea[i] in rank)) continue
    if (rank[owner] > rank[fwdArea[i]] && !is_allowed(fwdFile[i], fwdName[i])) {
      print fwdFile[i] ":" fwdLine[i] ": " fwdName[i] " is defined in the higher area uilib/" owner
      badForward = 1
    }
  }
  if (badForward) {
    print "Forward declarations of higher-area classes: reach them through the area'"'"'s services, or list them with"
    print "the reason in tools/check-layers.allow."
    exit 1
  }
}'

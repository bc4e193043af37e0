#!/usr/bin/env bash
# Starts or stops a private print spooler with a PDF printer for the printing tests, under one folder of the build:
# its own cupsd (own configuration and spool; its socket in a folder of /tmp that only this user reaches), one queue
# that writes each job as a PDF, and the PDF's page count, page size and text beside it (pdfinfo, pdftotext), which
# the tests read.
# Usage: print-queue.sh start|stop FOLDER ARCH
# The folder's status file says "ready QUEUE", "unavailable: why" (the tests skip) or "failed: why" (a queue that
# could run here did not start: this script fails, and so do the tests); wine-run.sh points Wine at the socket that
# its server file names.
set -uo pipefail
action=${1:?start or stop}
dir=${2:?the queue folder}
arch=${3:-x86_64}
queue=LxPdfPrinter
case "$arch" in
  i686) libdir=/usr/lib/i386-linux-gnu; libpkg=libcups2:i386 ;;
  *) libdir=/usr/lib/x86_64-linux-gnu; libpkg=libcups2 ;;
esac
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# Whether the pid is this folder's cupsd (a pid can name another process once the first has ended).
is_our_cupsd() {
  [ -n "$1" ] && tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline" | grep -qF -- "$dir/conf/cupsd.conf"
}

stop() {
  local pid
  pid=$(cat "$dir/cupsd.pid" 2>/dev/null || true)
  if is_our_cupsd "$pid"; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 100); do
      is_our_cupsd "$pid" || break
      sleep 0.1
    done
    is_our_cupsd "$pid" && kill -KILL "$pid" 2>/dev/null
  fi
  # The private folder outside the build goes too.
  local private
  private=$(cat "$dir/private-folder" 2>/dev/null || true)
  case "$private" in
    /tmp/lxcups.*) rm -rf "$private" ;;
  esac
  # The queue and the spool go; the PDFs and logs stay in the build for a look after a failure.
  rm -rf "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/cupsd.pid" "$dir/private-folder" "$dir/server" \
    "$dir/cups-pdf.conf"
  [ -d "$dir" ] && echo "stopped" >"$dir/status"
  return 0
}

# Where the printing tests are required (LX_REQUIRE_PRINTING, as CI sets it), a queue that cannot run fails them.
unavailable() {
  if [ -n "${LX_REQUIRE_PRINTING:-}" ]; then
    echo "failed: required, but no print queue can run here: $1" >"$dir/status"
    echo "No print queue for the printing tests, which are required here (LX_REQUIRE_PRINTING): $1"
    exit 1
  fi
  echo "unavailable: $1" >"$dir/status"
  echo "No print queue for the printing tests: $1 They skip."
  exit 0
}

start() {
  stop
  mkdir -p "$dir"
  local missing=()
  for tool in cupsd lpadmin lpstat pdfinfo pdftotext gs unshare; do
    command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ -x "$backend" ] || missing+=("$backend")
  [ -f "$ppd" ] || missing+=("$ppd")
  [ -f /etc/cups/cups-pdf.conf ] || missing+=(/etc/cups/cups-pdf.conf)
  # Wine loads the spooler's client library of its own architecture when it starts the print spooler.
  [ -e "$libdir/libcups.so.2" ] || missing+=("$libpkg")
  [ ${#missing[@]} -eq 0 ] \
    || unavailable "not installed: ${missing[*]} (tools/test.sh installs them through tools/setup.sh --printing)."
  # The PDF backend runs as root (its mode is 0700), and its settings file, fixed at /etc/cups/cups-pdf.conf, is
  # replaced for this cupsd alone by a bind mount in a mount namespace of its own.
  [ "$(id -u)" = 0 ] || unavailable "the PDF printer's backend runs only under a cupsd started as root."
  unshare -m --propagation private true 2>/dev/null \
    || unavailable "this machine allows no private mount namespace (unshare -m), which keeps the PDF printer's settings to this spooler."

  mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out}
  chmod 755 "$dir" "$dir/out" "$dir/log"
  rm -f "$dir"/out/* "$dir"/log/*
  # A folder only this user reaches (mktemp makes it 0700), at a short path without spaces: the spooler's socket,
  # which cupsd makes writable by all, and what the backend names in its shell commands unquoted (gs's input in its
  # spool, the post-processing script, and each PDF's path through a link to the build's out folder).
  local private
  private=$(mktemp -d /tmp/lxcups.XXXXXX) || { echo "failed: no private folder in /tmp" >"$dir/status"; exit 1; }
  echo "$private" >"$dir/private-folder"
  mkdir "$private/spool"
  ln -s "$dir/out" "$private/out"
  local sock=$private/cups.sock
  # What the tests and this script do: printing jobs, Wine's queries of the printers, and adding this one queue as
  # the default at set-up (lpadmin -p -E, lpadmin -d). cupsd lets a local client past every address rule, so every
  # other operation is refused by a group that no user is in.
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit Print-Job Create-Job Send-Document Get-Printer-Attributes CUPS-Get-Printers CUPS-Get-Default>
    Order deny,allow
  </Limit>
  <Limit CUPS-Add-Modify-Printer CUPS-Set-Default>
    Order deny,allow
  </Limit>
  <Limit All>
    Require user @lx-no-such-group
  </Limit>
</Policy>
EOF
  cat >"$dir/conf/cups-files.conf" <<EOF
SystemGroup root
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
EOF
  # After each PDF: its page count, page size and text, then a mark that both are complete.
  cat >"$private/post.sh" <<'EOF'
#!/bin/sh
pdfinfo "$1" >"$1.info" 2>&1
pdftotext "$1" "$1.txt" 2>>"$1.info"
: >"$1.done"
EOF
  chmod 700 "$private/post.sh"
  cat >"$dir/cups-pdf.conf" <<EOF
Out $private/out
AnonDirName $private/out
Spool $private/spool
GSTmp $private/spool
Log $dir/log
Grp root
Label 2
PostProcessing $private/post.sh
EOF
  local cupsd
  cupsd=$(PATH=$PATH:/usr/sbin command -v cupsd)
  # The namespace lives as long as cupsd: unshare and sh exec into it, so the pid is cupsd's.
  setsid unshare -m --propagation private sh -c \
    'mount --bind "$1" /etc/cups/cups-pdf.conf && exec "$2" -f -c "$3" -s "$4"' sh "$dir/cups-pdf.conf" "$cupsd" \
    "$dir/conf/cupsd.conf" "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER=$sock
  local up=0
  for _ in $(seq 200); do
    if lpstat -r 2>/dev/null | grep -q "is running"; then
      up=1
      break
    fi
    is_our_cupsd "$(cat "$dir/cupsd.pid")" || break
    sleep 0.1
  done
  if [ $up = 0 ]; then
    echo "The private cupsd did not start; its output and log:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
    stop
    echo "failed: cupsd did not start" >"$dir/status"
    exit 1
  fi
  local err
  if ! err=$(PATH=$PATH:/usr/sbin lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>&1 && PATH=$PATH:/usr/sbin lpadmin -d "$queue" 2>&1); then
    echo "Adding the PDF queue failed: $err" >&2
    stop
    echo "failed: lpadmin" >"$dir/status"
    exit 1
  fi
  echo "$sock" >"$dir/server"
  echo "ready $queue" >"$dir/status"
  echo "Print queue $queue ready at $sock; PDFs in $dir/out."
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: print-queue.sh start|stop FOLDER ARCH" >&2; exit 2 ;;
esac

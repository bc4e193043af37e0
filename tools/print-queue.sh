#!/usr/bin/env bash
# Starts or stops a private print spooler with a PDF printer for the printing tests, all of it under one folder of
# the build: its own cupsd (own configuration, spool and socket), one queue that writes each job as a PDF, and the
# PDF's page count, page size and text beside it (pdfinfo, pdftotext), which the tests read.
# Usage: print-queue.sh start|stop FOLDER ARCH
# The folder's status file says "ready QUEUE" or "unavailable: why"; wine-run.sh points Wine at the socket that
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
  [ -n "$1" ] && tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -qF -- "$dir/conf/cupsd.conf"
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
  # A socket folder outside the build (for a build path too long for a socket) goes too.
  local sockdir
  sockdir=$(cat "$dir/socket-folder" 2>/dev/null || true)
  case "$sockdir" in
    /tmp/lxcups.*) rm -rf "$sockdir" ;;
  esac
  # The queue and the spool go; the PDFs and logs stay in the build for a look after a failure.
  rm -rf "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/pdfspool" "$dir/cups.sock" "$dir/cupsd.pid" \
    "$dir/socket-folder" "$dir/server" "$dir/cups-pdf.conf" "$dir/post.sh"
  [ -d "$dir" ] && echo "stopped" >"$dir/status"
  return 0
}

unavailable() {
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
    || unavailable "not installed: ${missing[*]} (tools/setup.sh installs cups, printer-driver-cups-pdf and poppler-utils)."
  # The PDF backend runs as root (its mode is 0700), and its settings file, fixed at /etc/cups/cups-pdf.conf, is
  # replaced for this cupsd alone by a bind mount in a mount namespace of its own.
  [ "$(id -u)" = 0 ] || unavailable "the PDF printer's backend runs only under a cupsd started as root."
  unshare -m --propagation private true 2>/dev/null \
    || unavailable "this machine allows no private mount namespace (unshare -m), which keeps the PDF printer's settings to this spooler."

  mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out,pdfspool}
  chmod 755 "$dir" "$dir/out" "$dir/log"
  rm -f "$dir"/out/* "$dir"/log/*
  # A Unix socket's path holds at most 107 bytes.
  local sock=$dir/cups.sock
  if [ ${#sock} -gt 100 ]; then
    local sockdir
    sockdir=$(mktemp -d /tmp/lxcups.XXXXXX)
    echo "$sockdir" >"$dir/socket-folder"
    sock=$sockdir/cups.sock
  fi
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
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
  cat >"$dir/post.sh" <<'EOF'
#!/bin/sh
pdfinfo "$1" >"$1.info" 2>&1
pdftotext "$1" "$1.txt" 2>>"$1.info"
: >"$1.done"
EOF
  chmod 755 "$dir/post.sh"
  cat >"$dir/cups-pdf.conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdfspool
GSTmp $dir/spool/tmp
Log $dir/log
Grp root
Label 2
PostProcessing $dir/post.sh
EOF
  local cupsd
  cupsd=$(PATH=$PATH:/usr/sbin command -v cupsd)
  # The namespace lives as long as cupsd: unshare and sh exec into it, so the pid is cupsd's.
  setsid unshare -m --propagation private sh -c \
    "mount --bind '$dir/cups-pdf.conf' /etc/cups/cups-pdf.conf && exec '$cupsd' -f -c '$dir/conf/cupsd.conf' -s '$dir/conf/cups-files.conf'" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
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

#!/usr/bin/env bash
# The PDF print queue that the CUPS queue test prints to.
#
#   cups_queue.sh start STATE_DIR   makes the queue ready and writes
#                                   STATE_DIR/queue.env for the test
#   cups_queue.sh stop STATE_DIR    undoes what start did
#
# As root it starts cupsd when no scheduler runs, and adds the queue VRM_PDF
# (cups-pdf) writing into STATE_DIR/out through the queue's own cups-pdf
# configuration. Otherwise it uses a cups-pdf queue that already exists, or
# tells the test why it must be skipped.
set -euo pipefail

readonly QUEUE=VRM_PDF
readonly CUPS_CONFIG=/etc/cups
readonly QUEUE_CONFIG="$CUPS_CONFIG/cups-pdf-$QUEUE.conf"

action=${1:?start or stop}
state=${2:?state folder}
env_file="$state/queue.env"

write_env() {
  printf '%s\n' "$@" >"$env_file"
}

skip() {
  write_env "VRM_CUPS_SKIP=$1"
  exit 0
}

scheduler_running() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

wait_for_scheduler() {
  for _ in $(seq 1 100); do
    scheduler_running && return 0
    sleep 0.1
  done
  echo "cupsd did not start; see $state/cupsd.log" >&2
  return 1
}

# The folder named by Out in a cups-pdf configuration file, for the user
# running the test; empty when the file names none.
out_folder_of() {
  local file=$1 user home out
  [ -r "$file" ] || return 0
  out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' "$file" | tail -n 1)
  user=$(id -un)
  home=$(getent passwd "$user" | cut -d: -f6)
  out=${out//\$\{HOME\}/$home}
  printf '%s' "${out//\$\{USER\}/$user}"
}

# A cups-pdf queue of this machine and its output folder, for a user who
# cannot add one.
use_existing_queue() {
  local queue uri out
  scheduler_running || skip "no CUPS scheduler runs and only root can start one"
  read -r queue uri < <(lpstat -v 2>/dev/null |
    sed -n 's/^device for \([^:]*\): \(cups-pdf:.*\)$/\1 \2/p' | head -n 1) ||
    skip "no cups-pdf queue exists and only root can add one"
  out=$(out_folder_of "$CUPS_CONFIG/cups-pdf-${uri#cups-pdf:/}.conf")
  [ -n "$out" ] || out=$(out_folder_of "$CUPS_CONFIG/cups-pdf.conf")
  [ -n "$out" ] || skip "the output folder of the cups-pdf queue $queue is unknown"
  write_env "VRM_CUPS_QUEUE=$queue" "VRM_CUPS_OUT=$out"
}

start() {
  rm -rf "$state"
  mkdir -p "$state/out"
  command -v lpstat >/dev/null && command -v lpadmin >/dev/null ||
    skip "the CUPS client tools (cups-client) are not installed"
  if [ "$(id -u)" -ne 0 ]; then
    use_existing_queue
    return
  fi
  [ -x /usr/lib/cups/backend/cups-pdf ] ||
    skip "the cups-pdf backend (printer-driver-cups-pdf) is not installed"
  if ! scheduler_running; then
    setsid cupsd -f </dev/null >"$state/cupsd.log" 2>&1 &
    echo $! >"$state/cupsd.pid"
    wait_for_scheduler
  fi
  local model
  model=$(lpinfo -m | awk '/CUPS-PDF_noopt\.ppd/ { print $1; exit }')
  [ -n "$model" ] || { echo "no cups-pdf printer model found by lpinfo -m" >&2; exit 1; }
  printf 'Out %s\nAnonDirName %s\nLog %s\n' "$state/out" "$state/out" "$state" >"$QUEUE_CONFIG"
  lpadmin -p "$QUEUE" -E -v "cups-pdf:/$QUEUE" -m "$model" 2>"$state/lpadmin.log"
  touch "$state/queue.added"
  write_env "VRM_CUPS_QUEUE=$QUEUE" "VRM_CUPS_OUT=$state/out"
}

stop() {
  if [ -e "$state/queue.added" ]; then
    lpadmin -x "$QUEUE" || true
    rm -f "$QUEUE_CONFIG" "$state/queue.added"
  fi
  if [ -e "$state/cupsd.pid" ]; then
    local pid
    pid=$(cat "$state/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$state/cupsd.pid"
  fi
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE_DIR" >&2; exit 2 ;;
esac

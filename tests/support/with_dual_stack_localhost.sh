#!/bin/sh
# Runs a program with an /etc/hosts that names localhost at 127.0.0.1 and
# ::1, as a fresh Debian 12 writes it, without touching the machine's file:
# the file is bound over /etc/hosts in a mount namespace of the program's
# own. Where the machine gives no such namespace (not root), ends with 77,
# which the test runner reads as skipped.
hosts=$(mktemp) || exit 1
trap 'rm -f "$hosts"' EXIT
printf '127.0.0.1 localhost\n::1 localhost\n' > "$hosts"
unshare -m sh -c 'mount --bind "$0" /etc/hosts' "$hosts" 2>/dev/null || exit 77
unshare -m sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@"

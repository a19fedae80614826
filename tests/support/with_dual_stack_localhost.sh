#!/bin/sh
# Runs a program with an /etc/hosts that names localhost at 127.0.0.1 and
# ::1, as a fresh Debian 12 writes it, without touching the machine's file:
# the file is bound over /etc/hosts in a mount namespace of the program's
# own. Root makes one directly. Another user makes it inside a user
# namespace, whose root may mount; the program then runs in a nested user
# namespace as the user again, so that it meets the permissions it meets
# outside rather than a root's. Where the machine gives neither (no root, no
# user namespaces), ends with 77, which the test runner reads as skipped.
hosts=$(mktemp) || exit 1
trap 'rm -f "$hosts"' EXIT
printf '127.0.0.1 localhost\n::1 localhost\n' > "$hosts"

as_root() {
    unshare -m sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@"
}

as_user() {
    unshare -rm sh -c 'mount --bind "$0" /etc/hosts && uid=$1 gid=$2 && shift 2 &&
        exec unshare --map-user="$uid" --map-group="$gid" "$@"' "$hosts" "$(id -u)" "$(id -g)" "$@"
}

if as_root true 2>/dev/null; then
    as_root "$@"
elif as_user true 2>/dev/null; then
    as_user "$@"
else
    exit 77
fi

#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the suite and runs one of its programs.
#   scripts/run.sh                    computes a sample covering design
#   scripts/run.sh PROGRAM [ARGS...]  runs PROGRAM of the suite with ARGS
set -euo pipefail
# A CDPATH of the caller's would take a relative cd to a folder of its own.
unset CDPATH
cd -- "$(dirname -- "$0")/.."

bash scripts/setup-debian.sh >&2
cmake --preset release >&2
cmake --build --preset release -j "$(nproc)" >&2

apps=build/release/apps
if [ $# -eq 0 ]; then
  set -- tessaro64-cli --x 10 --y 6 --z 3 --t 1
fi
program=$1
shift
found=$(find "$apps" -type f -name "$program" -perm -u+x | head -n 1)
if [ -z "$found" ]; then
  echo "Unknown program: $program" >&2
  echo "Programs: $(find "$apps" -type f -perm -u+x ! -name '*.so*' ! -name '*.pvr' -printf '%f ')" >&2
  exit 2
fi
exec "$found" "$@"

#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the suite and runs every test: the
# release build first, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) of the same tests.
set -euo pipefail
# A CDPATH of the caller's would take a relative cd to a folder of its own.
unset CDPATH
cd -- "$(dirname -- "$0")/.."

bash scripts/setup-debian.sh

jobs=$(nproc)
export CTEST_PARALLEL_LEVEL=$jobs
for preset in release sanitize; do
  echo "== ${preset} build =="
  cmake --preset "$preset" -DVRM_WARNINGS_AS_ERRORS=ON
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset} tests =="
  ctest --preset "$preset" -j "$jobs"
done

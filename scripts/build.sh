#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, ccache when present). Release
# (-O2, no debug information) unless BUILD_TYPE says otherwise: debug
# information costs a third of the compile time and the tests do not need it.
# Targets given on the command line are built alone; none builds everything.
# JOBS limits the compilers run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1, not \"$JOBS\"." >&2
  exit 2
fi
BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
ninja -C build -j"$JOBS" "$@"

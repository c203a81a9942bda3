#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, ccache when present). Release
# (-O2, no debug information) unless BUILD_TYPE says otherwise: debug
# information costs a third of the compile time and the tests do not need it.
# Targets given on the command line are built alone; none builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
ninja -C build "$@"

#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the window tests twice, offscreen and on a
# virtual X server with a window manager (the entries labelled "xcb", <name>_xcb.<suite>; each starts
# its own Xvfb and openbox through scripts/x-server.sh, so no desktop is needed).
# JOBS limits both the compilers and the test entries run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
export JOBS
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
# The offscreen pass first, then the X server's; a window test waits for the window manager's answer,
# so neither pass runs a failed entry again.
ctest --output-on-failure -j"$JOBS" -LE xcb
ctest --output-on-failure -j"$JOBS" -L xcb

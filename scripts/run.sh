#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The program has windows: it needs a graphical desktop (X11 or Wayland).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Program potrebuje grafično namizje (X11 ali Wayland), a nobeno ni na voljo." >&2
  echo "Na strežniku brez zaslona ga zaženite v navideznem zaslonu:  xvfb-run bash scripts/run.sh" >&2
  echo "(paket xvfb: apt-get install xvfb xauth)" >&2
  exit 1
fi
exec build/program/rv "$@"

#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program from its program folder.
# JOBS limits the compilers run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the program and what its first start copies (database templates, rv.ini, report
# definitions, the help page): the tests are for scripts/test.sh.
bash scripts/build.sh rv rvtemplates rvizpisi rvpomoc
# The program has windows: it needs a graphical desktop (X11 or Wayland).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Program potrebuje grafično namizje (X11 ali Wayland), a nobeno ni na voljo." >&2
  echo "Na strežniku brez zaslona ga zaženite v navideznem zaslonu:" >&2
  echo "  xvfb-run -s \"-screen 0 1280x1024x24\" bash scripts/run.sh" >&2
  echo "(paket xvfb: apt-get install xvfb xauth)" >&2
  exit 1
fi
# Qt wants a private runtime folder; a session without a desktop login (xvfb-run, su) has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
exec build/program/rv "$@"

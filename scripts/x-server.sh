#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb, 1024 x 768 x 24) with a window manager
# (openbox) that places, frames and activates its windows as a desktop does; both are stopped when
# the command ends. Each command has its own server, so that commands run side by side never take
# each other's focus.  usage: scripts/x-server.sh COMMAND [ARGS...]
set -uo pipefail

for p in Xvfb openbox xprop; do
  if ! command -v "$p" >/dev/null; then
    echo "x-server.sh: $p is missing (Debian packages xvfb, openbox, x11-utils: scripts/install-deps.sh)" >&2
    exit 2
  fi
done

mapa=$(mktemp -d "${TMPDIR:-/tmp}/rv-x.XXXXXX")
xvfb=""
wm=""
ukaz=""
konec() {
  [ -n "$ukaz" ] && kill "$ukaz" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$mapa"
}
trap konec EXIT
trap 'exit 143' TERM INT HUP

# The server picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$mapa/zaslon" 2>"$mapa/xvfb.log" &
xvfb=$!
for _ in $(seq 1200); do
  [ -s "$mapa/zaslon" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$mapa/zaslon" ]; then
  echo "x-server.sh: Xvfb did not start:" >&2
  cat "$mapa/xvfb.log" >&2
  exit 2
fi
export DISPLAY=":$(head -n1 "$mapa/zaslon")"

# The window manager is ready once it has done starting and runs its loop: it runs its --startup
# command just before. Its name on the root window comes earlier, while it still sets itself up: a
# window mapped in that time can be left unmanaged for good (never framed, never activated), so
# the command starts only after the startup command has run.
HOME="$mapa" openbox --sm-disable --startup "touch '$mapa/gotov'" >"$mapa/wm.log" 2>&1 &
wm=$!
pripravljen=""
for _ in $(seq 1200); do
  if [ -e "$mapa/gotov" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    pripravljen=1
    break
  fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$pripravljen" ]; then
  echo "x-server.sh: openbox did not start on $DISPLAY:" >&2
  cat "$mapa/wm.log" >&2
  exit 2
fi

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@" &
ukaz=$!
wait "$ukaz"
izid=$?
ukaz=""
exit "$izid"

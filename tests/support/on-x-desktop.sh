#!/usr/bin/env bash
# on-x-desktop.sh POINTS WM PROGRAM [ARGS...]: runs a window test program on an X server of its
# own (Xvfb, one 1024 x 768 screen) on the X11 platform, under a desktop text font of POINTS
# points set as a KDE desktop sets it (the font in kdeglobals, which Qt's KDE theme reads), with
# the window manager WM (openbox) or none ("none"). The program learns the size and the window
# manager from KV_DESKTOP_FONT_POINTS and KV_WINDOW_MANAGER. Exits 77 (skipped) when the window
# manager is not installed.
set -euo pipefail
points="$1" wm="$2"
shift 2

if [[ "$wm" != none ]] && ! command -v "$wm" >/dev/null; then
  echo "$wm is not installed"
  exit 77
fi

home="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

mkdir -p "$home/config"
printf '[General]\nfont=DejaVu Sans,%s,-1,5,50,0,0,0,0,0\n' "$points" >"$home/config/kdeglobals"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$home/display" ]] && break; sleep 0.1; done
[[ -s "$home/display" ]] || { cat "$home/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$home/display")"

if [[ "$wm" != none ]]; then
  XDG_CONFIG_HOME="$home/config" "$wm" >"$home/wm.log" 2>&1 &
  pids+=($!)
  # A window manager announces itself on the root window.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
  XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=xcb \
  KV_DESKTOP_FONT_POINTS="$points" KV_WINDOW_MANAGER="$wm" "$@"

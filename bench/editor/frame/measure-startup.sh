#!/usr/bin/env bash
# Times the editor's start-up on the sample data (process start to the main window shown, the
# data directory listed) against a minimal Qt window, under Xvfb, and prints the ratio.
# usage: bench/editor/frame/measure-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${1:-build}"
runs="${2:-21}"
editor="$build/editor/forms/TXKORVN"
"$build/tools/make_sample_data" sample/data "$(dirname "$editor")" >/dev/null

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -e
  timer="$1/bench/editor/frame/startup_time"
  "$timer" 3 "$1/bench/editor/frame/minimal_qt_window" >/dev/null  # warm the file cache
  "$timer" 3 "$2" >/dev/null
  minimal=$("$timer" "$3" "$1/bench/editor/frame/minimal_qt_window")
  editor=$("$timer" "$3" "$2")
  echo "$minimal"
  echo "$editor"
  m=$(echo "$minimal" | sed -E "s/.*median ([0-9.]+) ms.*/\1/")
  e=$(echo "$editor" | sed -E "s/.*median ([0-9.]+) ms.*/\1/")
  awk -v e="$e" -v m="$m" "BEGIN { printf \"ratio editor / minimal window: %.2f\n\", e / m }"
' _ "$build" "$editor" "$runs"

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
  minimal="$1/bench/editor/frame/minimal_qt_window"
  "$timer" 3 "$minimal" "$2" >/dev/null  # warm the file cache
  "$timer" "$3" "$minimal" "$2" | tee /dev/stderr |
    sed -E "s/.*median ([0-9.]+) ms.*/\1/" | paste -sd " " |
    awk "{ printf \"ratio editor / minimal window: %.2f\n\", \$2 / \$1 }"
' _ "$build" "$editor" "$runs" 2>&1 | grep -v '^QStandardPaths'

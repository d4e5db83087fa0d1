#!/usr/bin/env bash
# Times the editor's start-up on the sample data (process start to the main window shown, the
# data directory listed) against a minimal Qt window, under Xvfb, and prints the ratios of the
# medians: of the time to the window shown, and of the main thread's time on a CPU until then
# (steadier on a loaded machine).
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
  "$timer" "$3" "$minimal" "$2" | tee /dev/stderr | awk "
    / shown median / { shown[n++] = \$4 }
    / on a CPU median / { cpu[m++] = \$8 }
    END { printf \"ratio editor / minimal window: shown %.2f, main thread on a CPU %.2f\n\",
                 shown[1] / shown[0], cpu[1] / cpu[0] }"
' _ "$build" "$editor" "$runs" 2>&1 | grep -v '^QStandardPaths'

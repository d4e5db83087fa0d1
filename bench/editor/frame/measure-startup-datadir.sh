#!/usr/bin/env bash
# Times the editor's start-up (process start to the main window shown, the data directory
# listed) with a data directory holding the sample set alone and with 100,000 other files
# beside it, both in one run under Xvfb taking turns, and prints the ratio of the medians.
# Each case has its own copy of the editor, whose settings file names its data directory. The
# files of nations 8 to 43 are removed, so 36 of the 44 names are looked up and not found.
# usage: bench/editor/frame/measure-startup-datadir.sh [BUILD_DIR] [RUNS] [OTHER_FILES]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="$(realpath "${1:-build}")"
runs="${2:-21}"
others="${3:-100000}"
scratch="$(mktemp -d /tmp/kv-startup-datadir.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# setup CASE OTHER_FILES: a data directory and an editor copy set up to start in it.
setup() {
  mkdir -p "$scratch/$1/bin"
  cp "$build/editor/forms/TXKORVN" "$scratch/$1/bin/"
  "$build/tools/make_sample_data" "$scratch/$1/data" "$scratch/$1/bin" >/dev/null
  (cd "$scratch/$1/data" && rm -f kvob0{08..43}.obf && seq -f "other%06g.dat" 1 "$2" | xargs -r touch)
}
setup empty 0
setup crowded "$others"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -e
  timer="$1/bench/editor/frame/startup_time"
  "$timer" 3 "$2" "$3" >/dev/null  # warm the file cache
  "$timer" "$4" "$2" "$3" | tee /dev/stderr |
    grep " shown median " | sed -E "s/.*median ([0-9.]+) ms.*/\1/" | paste -sd " " |
    awk -v n="$5" "{ printf \"ratio start-up with %s other files / with none: %.2f\n\", n, \$2 / \$1 }"
' _ "$build" "$scratch/empty/bin/TXKORVN" "$scratch/crowded/bin/TXKORVN" "$runs" "$others" 2>&1 |
  grep -v '^QStandardPaths'

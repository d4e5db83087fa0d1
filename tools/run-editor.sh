#!/usr/bin/env bash
# Installs what the build needs, builds the programs, writes the sample data set and starts the
# order-of-battle editor on it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

editor=build/editor/forms/TXKORVN
build/tools/make_sample_data sample/data "$(dirname "$editor")"

if [ ! -x "$editor" ]; then
  echo "The sample data is in sample/data; the editor TXKORVN is not built yet."
  exit 0
fi
exec "$editor" "$@"

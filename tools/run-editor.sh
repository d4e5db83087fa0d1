#!/usr/bin/env bash
# Installs what the build needs, builds the programs, writes the sample data set and starts the
# order-of-battle editor on it. The map viewer's sample folders are linked beside it too, so
# every program can be started on the sample data afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

editor=build/editor/forms/TXKORVN
viewer=build/mapviewer/forms/VRKMap
build/tools/make_sample_data sample/data "$(dirname "$editor")"
ln -sfn "$PWD/sample/data/viewer/Scen" "$(dirname "$viewer")/Scen"
ln -sfn "$PWD/sample/data/viewer/Shp" "$(dirname "$viewer")/Shp"

exec "$editor"

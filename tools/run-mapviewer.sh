#!/usr/bin/env bash
# Installs what the build needs, builds the programs, writes the sample data set and starts the
# map viewer on its scenario maps. The viewer looks for its "Scen" (maps) and "Shp" (terrain tiles
# and icons) directories beside the program, so the sample's directories are linked there.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target VRKMap make_sample_data

viewer=build/mapviewer/forms/VRKMap
build/tools/make_sample_data sample/data
ln -sfn "$PWD/sample/data/viewer/Scen" "$(dirname "$viewer")/Scen"
ln -sfn "$PWD/sample/data/viewer/Shp" "$(dirname "$viewer")/Shp"
exec "$viewer" "$@"

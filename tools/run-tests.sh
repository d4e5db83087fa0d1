#!/usr/bin/env bash
# Installs what the build needs, builds everything with warnings as errors and runs every test:
# all tests with ctest, the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

FUZZ_SECONDS="${FUZZ_SECONDS:-8}"
JOBS="$(nproc)"

echo "== Build and run all tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_GUI=OFF -DKV_BENCH=OFF \
  -DKV_SANITIZE=ON -DKV_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$JOBS"

echo "== Fuzz targets, ${FUZZ_SECONDS}s each"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_GUI=OFF -DKV_TESTS=OFF -DKV_BENCH=OFF -DKV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS"
mapfile -t targets < <(find build-fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
for t in "${targets[@]}"; do
  echo "-- $(basename "$t")"
  corpus="build-fuzz/corpus/$(basename "$t")"
  mkdir -p "$corpus"
  "$t" "$corpus" -max_total_time="$FUZZ_SECONDS" -max_len=300000 -print_final_stats=0 2>&1 | tail -n 2
done
echo "All tests passed."

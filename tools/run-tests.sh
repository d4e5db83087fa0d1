#!/usr/bin/env bash
# Installs what the build needs, builds everything with warnings as errors and runs every test:
# all tests with ctest, the window tests again under a font set of the URW fonts alone and under one
# of the Liberation fonts alone, the core
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for half a minute from its seed corpus, as many at a time as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

FUZZ_SECONDS="${FUZZ_SECONDS:-30}"
JOBS="$(nproc)"

echo "== Build and run all tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

# Runs the window tests again under a fontconfig file in build/fontconfig-NAME that knows only the
# font folders given after NAME, FAMILY and PACKAGE; the lines on standard input are its rules.
# FAMILY must be among the fonts found, else PACKAGE is missing.
gui_tests_under_font_set() {
  local name="$1" family="$2" package="$3"
  shift 3
  local dir="$PWD/build/fontconfig-$name"
  mkdir -p "$dir"
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for d in "$@"; do echo "  <dir>$d</dir>"; done
    echo "  <cachedir>$dir/cache</cachedir>"
    cat
    echo '</fontconfig>'
  } >"$dir/fonts.conf"
  if ! FONTCONFIG_FILE="$dir/fonts.conf" fc-list : family | grep -q "$family"; then
    echo "The fonts of $package are missing."
    exit 1
  fi
  FONTCONFIG_FILE="$dir/fonts.conf" ctest --test-dir build -L gui --output-on-failure -j "$JOBS"
}

echo "== Window tests again under another font set: the URW fonts alone"
# A fontconfig file that knows only the URW fonts and none of the system's rules, with monospace
# mapped to a proportional family: the windows must not depend on the fonts of one machine. The
# desktop's text font is Nimbus Sans, as the system's rules would make it; without a rule it
# would be the first font known, a symbol font.
{
  echo '  <alias binding="strong"><family>monospace</family><prefer><family>Nimbus Sans</family></prefer></alias>'
  for family in 'Sans Serif' sans-serif; do
    echo "  <alias binding=\"strong\"><family>$family</family><prefer><family>Nimbus Sans</family></prefer></alias>"
  done
  echo '  <alias binding="strong"><family>serif</family><prefer><family>Nimbus Roman</family></prefer></alias>'
} | gui_tests_under_font_set urw "Nimbus Mono PS" fonts-urw-base35 \
  /usr/share/fonts/opentype/urw-base35 /usr/share/fonts/type1/urw-base35

echo "== Window tests again under a font set with a fixed-pitch text font: the Liberation fonts alone"
# Only the Liberation fonts, with the system's own rules: fontconfig then gives the desktop
# Liberation Mono for its text, so the windows must not take a proportional text font for granted.
echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>' |
  gui_tests_under_font_set liberation "Liberation Mono" fonts-liberation2 /usr/share/fonts/truetype/liberation2

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_GUI=OFF -DKV_BENCH=OFF \
  -DKV_SANITIZE=ON -DKV_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$JOBS"

echo "== Fuzz targets, ${FUZZ_SECONDS}s each, ${JOBS} at a time, from their seed corpora"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_GUI=OFF -DKV_TESTS=OFF -DKV_BENCH=OFF -DKV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS"
rm -rf build-fuzz/seeds
build-fuzz/fuzz/make_fuzz_seeds build-fuzz/seeds
mapfile -t targets < <(find build-fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
mkdir -p build-fuzz/logs
# One target: new inputs go to its corpus folder, the seeds are read from their own folder.
# Its output and exit status are kept in build-fuzz/logs.
fuzz_one() {
  local name corpus seeds status=0
  name="$(basename "$1")"
  corpus="build-fuzz/corpus/$name"
  seeds="build-fuzz/seeds/$name"
  mkdir -p "$corpus" "$seeds"
  "$1" "$corpus" "$seeds" -max_total_time="$FUZZ_SECONDS" -max_len=300000 -print_final_stats=1 \
    >"build-fuzz/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/logs/$name.status"
}
rm -f build-fuzz/logs/*.status
for t in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= JOBS )); do wait -n || true; done
  fuzz_one "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
  name="$(basename "$t")"
  echo "-- $name"
  if [[ "$(cat "build-fuzz/logs/$name.status" 2>/dev/null)" != 0 ]]; then
    tail -n 60 "build-fuzz/logs/$name.log"
    failed=1
  else
    grep -E '^#[0-9]+[[:space:]]+DONE|stat::average_exec_per_sec' "build-fuzz/logs/$name.log" || true
  fi
done
if (( failed )); then
  echo "A fuzz target failed."
  exit 1
fi
echo "All tests passed."

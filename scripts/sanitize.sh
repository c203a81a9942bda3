#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (build-asan) and runs the whole test suite there.
#   scripts/sanitize.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-4}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# GCC's undefined set leaves out float-cast-overflow (a double out of an
# integer's range converted to it); named here so such conversions stop the run.
FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"
FLAGS="$FLAGS -fno-sanitize-recover=undefined,float-cast-overflow"
cmake -G Ninja -S . -B build-asan \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" \
  -DRV_BUILD_BENCH=OFF >/dev/null
ninja -C build-asan -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
# Leaks are reported too; a test that fails under a sanitizer fails the run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
cd build-asan
ctest --output-on-failure -j"$JOBS" "$@"

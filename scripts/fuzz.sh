#!/usr/bin/env bash
# Fuzzes every parser of outside input with libFuzzer (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer), each for the given number
# of seconds, starting from the seeds in tests/fuzz/corpus/<target>/.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to build-fuzz/corpus/<target>/, crashes and hangs to
# build-fuzz/artifacts/<target>/; the repository's seeds are not changed.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(accesssqlite sqlserver criteria shape ini kuverta rtf dbf keys money xmlpredloga)
fi
JOBS="${JOBS:-4}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -G Ninja -S . -B build-fuzz \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DRV_FUZZ=ON -DRV_WERROR=OFF -DRV_BUILD_BENCH=OFF >/dev/null
ninja -C build-fuzz -j"$JOBS" "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
status=0
for t in "${TARGETS[@]}"; do
  work="build-fuzz/corpus/$t"
  art="build-fuzz/artifacts/$t"
  mkdir -p "$work" "$art"
  echo "== $t ($SECONDS_PER_TARGET s)"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
      -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$art/" \
      "$work" "tests/fuzz/corpus/$t" 2>"build-fuzz/fuzz_$t.log"; then
    status=1
    echo "   FAILED: see build-fuzz/fuzz_$t.log and $art/"
    grep -m3 -E "ERROR: |runtime error|SUMMARY" "build-fuzz/fuzz_$t.log" || true
  else
    grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/fuzz_$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status

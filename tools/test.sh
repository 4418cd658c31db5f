#!/usr/bin/env bash
# Builds Okavel and runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests again under ThreadSanitizer,
# and each fuzz target for a short, bounded time. Installs what it needs first.
#   bash tools/test.sh            everything
#   bash tools/test.sh -L speech  only one area's tests (CTest label), ASan build only
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash tools/setup.sh

jobs="${OKAVEL_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4

configure() { # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
tests_with_label() { # dir, label → names of the test programs carrying it
  ctest --test-dir "$1" -L "$2" -N | sed -n 's/^ *Test *#[0-9]*: //p'
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

configure build/asan -DOKAVEL_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j 2 -LE fuzz "$@"
[ $# -gt 0 ] && exit 0

# Threaded code again under ThreadSanitizer: only the programs that need it.
configure build/tsan -DOKAVEL_TSAN=ON -DOKAVEL_BENCH=OFF
mapfile -t threaded < <(tests_with_label build/tsan threaded)
if [ ${#threaded[@]} -gt 0 ]; then
  cmake --build build/tsan -j "$jobs" --target "${threaded[@]}"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build/tsan --output-on-failure -j 2 -L threaded
fi

# Fuzz targets (libFuzzer needs clang).
CC=clang CXX=clang++ configure build/fuzz -DOKAVEL_FUZZ=ON -DOKAVEL_BENCH=OFF
mapfile -t fuzzers < <(tests_with_label build/fuzz fuzz)
if [ ${#fuzzers[@]} -gt 0 ]; then
  cmake --build build/fuzz -j "$jobs" --target "${fuzzers[@]}"
  ctest --test-dir build/fuzz --output-on-failure -j 2 -L fuzz
fi
echo "okavel: all tests passed"

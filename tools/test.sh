#!/usr/bin/env bash
# Builds Okavel and runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests again under ThreadSanitizer,
# and each fuzz target for a short, bounded time. Installs what it needs first.
#   bash tools/test.sh            everything
#   bash tools/test.sh -L speech  only one area's tests (CTest label), ASan build only
# OKAVEL_JOBS sets the build and test parallelism (default: every core, as many
# as memory allows); OKAVEL_FUZZ_SECONDS the time each fuzz target runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash tools/setup.sh

# A sanitized compile or link of our larger files takes up to about 1.5 GB, so
# the default is bounded by memory as well as by cores.
default_jobs() {
  local cores mem_kb by_memory
  cores=$(nproc)
  mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_memory=$(( mem_kb / 1500000 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$cores" ] && cores=$by_memory
  echo "$cores"
}
jobs="${OKAVEL_JOBS:-$(default_jobs)}"

# -O1 with line tables only: what the sanitizers need for fast runs and readable
# reports, at a fraction of the compile and link time of full debug information.
sanitizer_flags="-O1 -g1"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
configure() { # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$sanitizer_flags -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$sanitizer_flags -DNDEBUG" \
    -DOKAVEL_BENCH=OFF "${launcher[@]}" "$@" >/dev/null
}
tests_with_label() { # dir, label → names of the test programs carrying it
  ctest --test-dir "$1" -L "$2" -N | sed -n 's/^ *Test *#[0-9]*: //p'
}
build_targets_of() { # dir, label → the build targets behind those tests
  local dir="$1" label="$2" name
  for name in $(tests_with_label "$dir" "$label"); do
    # Tests that run a program under another name say which in their command.
    if ninja -C "$dir" -t query "$name" >/dev/null 2>&1; then echo "$name"; fi
  done
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

started=$SECONDS
configure build/asan -DOKAVEL_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE fuzz "$@"
echo "okavel: sanitized suite passed ($((SECONDS - started)) s)"
[ $# -gt 0 ] && exit 0

# Threaded code again under ThreadSanitizer: only the programs that need it.
started=$SECONDS
configure build/tsan -DOKAVEL_TSAN=ON
mapfile -t threaded < <(build_targets_of build/tsan threaded)
if [ ${#threaded[@]} -gt 0 ]; then
  cmake --build build/tsan -j "$jobs" --target "${threaded[@]}"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp" \
    ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L threaded
fi
echo "okavel: threaded tests passed under ThreadSanitizer ($((SECONDS - started)) s)"

# Fuzz targets (libFuzzer needs clang).
started=$SECONDS
CC=clang CXX=clang++ configure build/fuzz -DOKAVEL_FUZZ=ON \
  -DOKAVEL_FUZZ_SECONDS="${OKAVEL_FUZZ_SECONDS:-20}"
mapfile -t fuzzers < <(tests_with_label build/fuzz fuzz)
if [ ${#fuzzers[@]} -gt 0 ]; then
  cmake --build build/fuzz -j "$jobs" --target "${fuzzers[@]}"
  ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -L fuzz
fi
echo "okavel: fuzz targets ran clean ($((SECONDS - started)) s)"
echo "okavel: all tests passed"

#!/usr/bin/env bash
# The frame benchmark of the first renderer design beside today's, in one run:
# builds bench_ui_frame as it was at the first design's commit (once, kept in
# the build folder), then runs the two in turns on the same still game screen
# and prints both figures, their ratio and the load of the machine each round.
#   bash bench/platform/ui/first_design.sh [release build folder] [rounds]
# The release folder needs -DCMAKE_BUILD_TYPE=Release -DOKAVEL_BENCH=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="$(realpath "${1:-$root/build/release}")"
rounds="${2:-3}"
first_commit=65f80fb # the renderer before ready copies, partial redraws and the draw-command list
first="$build/first-design"

cmake --build "$build" --target bench_ui_frame >/dev/null
if [[ ! -x "$first/build/bench/platform/ui/bench_ui_frame" ]]; then
  echo "building the first design ($first_commit) in $first"
  rm -rf "$first/src"
  mkdir -p "$first/src"
  git -C "$root" archive "$first_commit" | tar -x -C "$first/src"
  cmake -S "$first/src" -B "$first/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKAVEL_BENCH=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$first/build" --target bench_ui_frame >/dev/null
fi

# Frames per second of one case, from the benchmark's JSON report.
fps() {
  "$1" --benchmark_filter="^$2/" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print("%.0f" % json.load(sys.stdin)["benchmarks"][0]["fps"])'
}

for ((round = 1; round <= rounds; round++)); do
  old=$(fps "$first/build/bench/platform/ui/bench_ui_frame" OffscreenFrame)
  new=$(fps "$build/bench/platform/ui/bench_ui_frame" Still_Changes)
  load=$(cut -d' ' -f1 /proc/loadavg)
  python3 -c "print('round $round (load $load): first design $old fps, now $new fps: %.1fx' % ($new / $old))"
done

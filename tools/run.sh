#!/usr/bin/env bash
# Runs Okavel: installs what it needs, builds a release, starts the local account
# server with its demo learner, and signs the learner in (the log shows the
# "Correct" event). With a display, the desktop window then opens on a scene:
#   bash tools/run.sh                         sign-in, then the sample screen
#   bash tools/run.sh --content DIR --scene S the window on another scene
# Without a display the window is skipped; OKAVEL_HEADLESS=1 skips it anyway.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash tools/setup.sh

build="$root/build/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKAVEL_BENCH=OFF >/dev/null
targets=(okavel-headless okavel-accountserver okavel_demo_model)
if [ -f app/main/okavel.cpp ]; then targets+=(okavel); fi
cmake --build "$build" --target "${targets[@]}"

bash tools/accountserver/run-signin-demo.sh "$build"

window=0
if [ -x "$build/app/main/okavel" ] && [ -z "${OKAVEL_HEADLESS:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  window=1
fi
if [ "$window" = 1 ]; then
  if [ $# -eq 0 ]; then set -- --content "$root/content/samples" --scene Sample; fi
  exec "$build/app/main/okavel" "$@"
fi
echo "okavel: no display for the window; the sign-in above ran headless."
echo "        To see a screen without a display: $build/app/main/okavel --content content/samples --scene Sample --frames 30 --screenshot sample.png"

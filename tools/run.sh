#!/usr/bin/env bash
# Runs Okavel: installs what it needs, builds a release, starts the local account
# server with its demo learner (account demo, password okavel-demo), and opens
# the app on its start screen. The first run asks for a sign-in; the next one
# remembers the learner (the session is kept under $XDG_DATA_HOME/okavel). The
# account server stops when the app closes.
#   bash tools/run.sh                          the app
#   bash tools/run.sh --scene NAME             the app on another screen
# Without a display (or with OKAVEL_HEADLESS=1) it draws the start screen off
# screen, says where the walkthrough's screenshots of every screen come from,
# and exits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash tools/setup.sh

build="$root/build/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKAVEL_BENCH=OFF >/dev/null
cmake --build "$build" --target okavel okavel-headless okavel-accountserver okavel_demo_model okavel_learning_content

window=0
if [ -z "${OKAVEL_HEADLESS:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  window=1
fi
if [ "$window" = 0 ]; then
  bash tools/accountserver/run-signin-demo.sh "$build"
  shot="$build/start-screen.png"
  "$build/app/main/okavel" --frames 20 --screenshot "$shot" >/dev/null 2>&1 || true
  echo "okavel: no display for the window (set DISPLAY to open it)."
  [ -f "$shot" ] && echo "        The start screen, drawn off screen: $shot"
  echo "        Every screen, as a child taps through them (sign-in, home, each learning screen,"
  echo "        sign-out), off screen with screenshots in build/asan/walkthrough/:"
  echo "          ctest --test-dir build/asan -R app_walkthrough --output-on-failure"
  echo "        One screen to a picture: $build/app/main/okavel --scene Home --frames 30 --screenshot home.png"
  exit 0
fi

# The demo server listens on a free port; the app is pointed at it by a
# settings file made from the shipped one.
source "$root/tools/accountserver/demo-server.sh"
start_demo_server "$build/tools/accountserver/okavel-accountserver" 0
work="$demo_work"
port="$demo_port"
python3 - "$root/content/okavel.json" "$work/okavel.json" "http://127.0.0.1:$port" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
settings["accountServers"] = {"taiwan": sys.argv[3], "mainland": sys.argv[3]}
settings["webSite"] = sys.argv[3] + "/"
json.dump(settings, open(sys.argv[2], "w"), indent=2)
PY
echo "okavel: the account server listens on port $port; sign in as demo / okavel-demo"
OKAVEL_SETTINGS="$work/okavel.json" "$build/app/main/okavel" "$@"

#!/usr/bin/env bash
# Runs Okavel: installs what it needs, builds a release, starts the local account
# server with its demo learner (account demo, password okavel-demo), and opens
# the app on its start screen. The first run asks for a sign-in; the next one
# remembers the learner (the session is kept under $XDG_DATA_HOME/okavel). The
# account server stops when the app closes.
#   bash tools/run.sh                          the app
#   bash tools/run.sh --scene NAME             the app on another screen
# Without a display (or with OKAVEL_HEADLESS=1) it signs the demo learner in
# against the account server, draws the main screens off screen into pictures,
# says where they are, and exits.
# OKAVEL_JOBS sets the build's parallelism (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash tools/setup.sh

build="$root/build/release"
jobs=()
[ -n "${OKAVEL_JOBS:-}" ] && jobs=(-j "$OKAVEL_JOBS")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKAVEL_BENCH=OFF >/dev/null
cmake --build "$build" "${jobs[@]}" --target okavel okavel-headless okavel-accountserver okavel_demo_model \
  okavel_learning_content

window=0
if [ -z "${OKAVEL_HEADLESS:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  window=1
fi
if [ "$window" = 0 ]; then
  bash tools/accountserver/run-signin-demo.sh "$build"
  shots="$build/screens"
  mkdir -p "$shots"
  # A device nobody has signed in on, so that the pictures show what a new user sees.
  fresh_device="$(mktemp -d)"
  trap 'rm -rf "$fresh_device"' EXIT
  drawn=()
  for screen in Start Home Book Pinyin Songs PictureShow Recorder Practice Main Game; do
    if XDG_DATA_HOME="$fresh_device" "$build/app/main/okavel" --scene "$screen" --frames 30 \
      --width 1280 --height 800 --screenshot "$shots/$screen.png" >"$shots/$screen.log" 2>&1; then
      drawn+=("$screen")
    else
      echo "okavel: the $screen screen could not be drawn off screen; $shots/$screen.log says why" >&2
      exit 1
    fi
  done
  echo "okavel: no display for the window (set DISPLAY to open it)."
  echo "        The main screens, drawn off screen at 1280x800: $shots/{$(IFS=,; echo "${drawn[*]}")}.png"
  echo "        One screen to a picture: $build/app/main/okavel --scene Book --frames 30 --screenshot book.png"
  echo "        Every screen as a child taps through them: bash tools/test.sh (pictures in build/asan/walkthrough/)"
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

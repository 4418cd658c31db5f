#!/usr/bin/env bash
# The shipped scenes that generators write are what the generators write now:
# a scene edited by hand, or a generator changed without running it, fails
# here naming the file.
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/wordgame/scenes" "$work/wordgame/singletons"
python3 "$root/tools/app/make-app-scenes.py" "$work/app" >/dev/null
python3 "$root/tools/wordgame/make-menu-scenes.py" "$work/wordgame" >/dev/null
python3 "$root/tools/wordgame/make-game-scene.py" "$work/wordgame/scenes/Game.json" >/dev/null
failed=0
for made in "$work"/app/*.json; do
  cmp -s "$made" "$root/content/app/scenes/$(basename "$made")" ||
    { echo "content/app/scenes/$(basename "$made") differs from tools/app/make-app-scenes.py's output"; failed=1; }
done
for made in "$work"/wordgame/scenes/*.json "$work"/wordgame/singletons/*.json; do
  shipped="$root/content/wordgame/${made#"$work"/wordgame/}"
  cmp -s "$made" "$shipped" ||
    { echo "${shipped#"$root"/} differs from its generator's output (tools/wordgame)"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "generated scenes match their generators"
exit "$failed"

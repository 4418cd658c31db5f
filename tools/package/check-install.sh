#!/usr/bin/env bash
# Installs the Debian package the way a school's technician would, runs the
# installed program from another folder on a device nobody has used, and
# removes the package again, checking that none of its files stay behind.
#   bash tools/package/check-install.sh [BUILD]     (default build/release)
# Needs root (apt-get) and a package made in BUILD first:
#   cmake --build BUILD --target okavel_package && (cd BUILD && cpack)
# Takes about half a minute; CI does not run it. An okavel package installed
# before the check is removed by it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
# shellcheck source=../lib/require-programs.sh
source "$root/tools/lib/require-programs.sh"
require_programs strace:strace Xvfb:xvfb ffmpeg:ffmpeg apt-get:apt

passed=0
failed=0
check() {
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok    $what"
  else
    failed=$((failed + 1))
    echo "FAIL  $what"
  fi
}

shopt -s nullglob
packages=("$build"/okavel_*.deb)
shopt -u nullglob
if [ "${#packages[@]}" -ne 1 ]; then
  echo "check-install: expected one okavel_*.deb in $build (found ${#packages[@]}); make it with: (cd $build && cpack)" >&2
  exit 2
fi
deb="${packages[0]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "check-install: apt-get needs root" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export DEBIAN_FRONTEND=noninteractive

echo "check-install: $(basename "$deb"), depends on: $(dpkg-deb -f "$deb" Depends)"
apt_get() {
  # Another apt run may hold the lock for a while.
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    if apt-get -o DPkg::Lock::Timeout=60 "$@" >"$work/apt.log" 2>&1; then return 0; fi
    grep -q "Could not get lock\|is locked" "$work/apt.log" || { cat "$work/apt.log" >&2; return 1; }
  done
  cat "$work/apt.log" >&2
  return 1
}
check "apt-get install ./$(basename "$deb")" apt_get install -y "$deb"
dpkg -L okavel | sort >"$work/installed"
# Every file it installed must go on removal, and so must its own folders;
# shared ones such as /usr/bin stay.
while read -r path; do
  if [ ! -d "$path" ] || [ -L "$path" ] || [[ "$path" == */okavel || "$path" == */okavel/* ]]; then echo "$path"; fi
done <"$work/installed" >"$work/owned"
echo "check-install: $(wc -l <"$work/installed") paths installed, $(wc -l <"$work/owned") of them the package's own"

no_missing_libraries() {
  ! ldd /usr/bin/okavel /usr/lib/okavel/libvosk.so | grep -q "not found"
}
check "every library of /usr/bin/okavel and libvosk is found" no_missing_libraries

# A device nobody has signed in on, and a folder that is neither the source
# tree nor the program's.
mkdir -p "$work/elsewhere" "$work/data" "$work/config"
start_screen() {
  (cd "$work/elsewhere" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u OKAVEL_CONTENT -u OKAVEL_SETTINGS -u OKAVEL_VOSK_LIBRARY \
      XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
      okavel --frames 60 --screenshot "$work/start.png" >"$work/run.log" 2>&1) || { cat "$work/run.log" >&2; return 1; }
}
check "the installed okavel renders its start screen off screen" start_screen
a_picture() {
  [ -s "$work/start.png" ] || return 1
  # More than one colour: a start screen, not a blank frame.
  local colours
  colours=$(ffmpeg -v error -i "$work/start.png" -vf "scale=64:36,format=rgb24" -f rawvideo - |
    od -An -v -tx1 -w3 | sort -u | wc -l)
  [ "$colours" -gt 20 ]
}
check "the picture shows a screen (more than a blank frame)" a_picture
cp -f "$work/start.png" "$build/installed-start-screen.png" 2>/dev/null || true
# A program that fell back to the source tree or the build folder would pass
# here and fail on a school's tablet.
run_installed() {
  (cd "$work/elsewhere" &&
    env -u OKAVEL_CONTENT -u OKAVEL_SETTINGS -u OKAVEL_VOSK_LIBRARY \
      XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" "$@")
}
only_installed_files() {
  local trace="$1"
  grep -q '"/usr/share/okavel/content/' "$trace" || { echo "  never read /usr/share/okavel/content" >&2; return 1; }
  local stray
  stray=$(grep -hE "\"($root|$build)/" "$trace" | grep -v ENOENT || true)
  [ -z "$stray" ] || { echo "$stray" | head -5 | sed 's/^/  read: /' >&2; return 1; }
}
run_installed env -u DISPLAY -u WAYLAND_DISPLAY strace -f -qq -e trace=open,openat -o "$work/opened-start" \
  okavel --frames 2 --screenshot "$work/again.png" >/dev/null 2>&1 || true
check "the start screen reads only /usr/share/okavel/content, nothing of the source tree" \
  only_installed_files "$work/opened-start"

# The practice screen in a real window (on a virtual display): it loads the
# packaged libvosk and unpacks the word model from the package archive into the
# learner's data folder. Its window is closed after a while, as a child would.
practice_in_a_window() {
  local display=":$((90 + RANDOM % 400))" xvfb status=0
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  run_installed env DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 15 \
    strace -f -qq -e trace=open,openat -o "$work/opened-practice" \
    okavel --scene Practice --width 1280 --height 720 >"$work/practice.log" 2>&1 &
  local app=$!
  for _ in $(seq 1 12); do
    sleep 1
    [ -f "$work/data/okavel/okavel-cmn-words/conf/model.conf" ] && break
  done
  sleep 2
  DISPLAY="$display" ffmpeg -v error -y -f x11grab -video_size 1280x720 -i "$display" -frames:v 1 \
    "$build/installed-practice-window.png" || status=1
  wait "$app" || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  grep -q '"/usr/lib/okavel/libvosk.so"' "$work/opened-practice" || { echo "  never loaded /usr/lib/okavel/libvosk.so" >&2; status=1; }
  [ -d "$work/data/okavel/okavel-cmn-words" ] || { echo "  the word model was not unpacked" >&2; status=1; }
  only_installed_files "$work/opened-practice" || status=1
  return "$status"
}
check "the practice screen in a window loads /usr/lib/okavel/libvosk.so and unpacks the word model" practice_in_a_window
data_under_xdg() {
  [ -d "$work/data/okavel" ] && [ -z "$(ls -A "$work/elsewhere")" ]
}
check "its data is under \$XDG_DATA_HOME/okavel, nothing in the folder it ran from" data_under_xdg

check "apt-get remove --purge okavel" apt_get remove --purge -y okavel
left_behind() {
  local left=0
  while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      echo "  left behind: $path" >&2
      left=1
    fi
  done <"$work/owned"
  dpkg -s okavel >/dev/null 2>&1 && { echo "  dpkg still knows okavel" >&2; left=1; }
  return "$left"
}
check "no file of the package is left" left_behind

echo "pictures of the installed program: $build/installed-start-screen.png, $build/installed-practice-window.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Installs everything Okavel needs on a fresh Debian machine. Safe to run again:
# apt and npm skip what is already there, and a stamp file skips the whole
# apt step when the package list has not changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libzip-dev zip unzip libpugixml-dev
  libcurl4-openssl-dev libsqlite3-dev sqlite3 libssl-dev
  libconcurrentqueue-dev libfmt-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-noto-cjk
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libfst-tools
  mono-mcs mono-runtime libmono-system-xml4.0-cil libmono-system-runtime-serialization4.0-cil
  # What the content generators, the tests and the package check run.
  espeak-ng sox python3 fontconfig xvfb xauth libgl1-mesa-dri strace ca-certificates
)
# npm fetches libvosk; a machine may already have its own Node.js, which Debian's
# nodejs package would conflict with.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# Areas may add packages of their own, one per line, in tools/setup.d/*.packages.
for extra in "$root"/tools/setup.d/*.packages; do
  [ -f "$extra" ] || continue
  while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && packages+=("$p"); done <"$extra"
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

stamp_dir="${XDG_CACHE_HOME:-$HOME/.cache}/okavel"
stamp="$stamp_dir/apt-$(printf '%s\n' "${packages[@]}" | sort | sha1sum | cut -c1-12)"
missing=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | grep -vc 'install ok installed' || true)
if [ ! -f "$stamp" ] || [ "$missing" != "0" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}"
  mkdir -p "$stamp_dir" && touch "$stamp"
fi

# libvosk ships as a prebuilt shared library inside an npm package.
vosk_dir="$root/third_party/vosk"
vosk_library="$vosk_dir/node_modules/vosk/lib/linux-x86_64/libvosk.so"
if [ ! -f "$vosk_library" ]; then
  mkdir -p "$vosk_dir"
  if ! (cd "$vosk_dir" && npm install --no-audit --no-fund --ignore-scripts --loglevel=error vosk@0.3.39) ||
    [ ! -f "$vosk_library" ]; then
    echo "okavel: set-up could not install libvosk from the npm package vosk@0.3.39 (npm's messages are above)" >&2
    exit 1
  fi
fi

for step in "$root"/tools/setup.d/*.sh; do
  [ -f "$step" ] && bash "$step"
done
echo "okavel: set-up complete"

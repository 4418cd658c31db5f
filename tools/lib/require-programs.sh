# Sourced by the scripts that make content: each names what it runs first, so a
# machine without one of them stops at once with a line saying which program is
# missing and which Debian package has it, not halfway with no message at all.
#   require_programs espeak-ng:espeak-ng sox:sox ffmpeg:ffmpeg
require_programs() {
  local pair program package missing=0
  for pair in "$@"; do
    program=${pair%%:*}
    package=${pair#*:}
    if ! command -v "$program" >/dev/null 2>&1; then
      echo "okavel: $(basename "$0") needs '$program' (Debian package $package); tools/setup.sh installs it" >&2
      missing=1
    fi
  done
  [ "$missing" = 0 ] || exit 1
}

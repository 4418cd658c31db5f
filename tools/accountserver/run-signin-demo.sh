#!/usr/bin/env bash
# Starts the demo account server, runs the sample sign-in scene headless against
# it, and stops the server again. Builds nothing.
#   tools/accountserver/run-signin-demo.sh BUILD_DIR
# BUILD_DIR must hold the targets okavel-accountserver and okavel-headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: run-signin-demo.sh BUILD_DIR}"
server="$build/tools/accountserver/okavel-accountserver"
headless="$build/app/main/okavel-headless"
for program in "$server" "$headless"; do
  [ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
done

source "$root/tools/accountserver/demo-server.sh"
start_demo_server "$server"

# The sample content has no settings file, so the app's defaults apply: the
# local server on port 8080, which is where run-demo.sh listens.
"$headless" --content "$root/content/shell" --scene SignIn --realtime --until-quit

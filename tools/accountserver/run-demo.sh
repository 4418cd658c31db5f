#!/usr/bin/env bash
# Starts the built account server with a demo learner, on the address the app's
# default settings point at. Builds nothing: pass the binary, or let the script
# find it under build/.
#   tools/accountserver/run-demo.sh [path/to/okavel-accountserver]
# Environment: OKAVEL_DEMO_DATA (data folder), OKAVEL_DEMO_PORT (default 8080),
# OKAVEL_DEMO_ACCOUNT / OKAVEL_DEMO_PASSWORD (default demo / okavel-demo),
# OKAVEL_DEMO_PORT_FILE (written with the port once the server listens).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

binary="${1:-}"
if [ -z "$binary" ]; then
  binary="$(ls -t "$root"/build/*/tools/accountserver/okavel-accountserver 2>/dev/null | head -n 1 || true)"
fi
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "okavel-accountserver is not built; build the target okavel-accountserver first" >&2
  exit 1
fi

data="${OKAVEL_DEMO_DATA:-$root/build/accountserver-demo}"
port="${OKAVEL_DEMO_PORT:-8080}"
account="${OKAVEL_DEMO_ACCOUNT:-demo}"
password="${OKAVEL_DEMO_PASSWORD:-okavel-demo}"
mkdir -p "$data"

if ! "$binary" list --data "$data" | cut -f1 | grep -qx "$account"; then
  printf '%s\n' "$password" | "$binary" add "$account" --data "$data" --password-stdin --phone 0900000000 >/dev/null
fi
echo "Demo learner: $account / $password (data in $data)"
port_file=()
if [ -n "${OKAVEL_DEMO_PORT_FILE:-}" ]; then port_file=(--port-file "$OKAVEL_DEMO_PORT_FILE"); fi
exec "$binary" serve --data "$data" --host 127.0.0.1 --port "$port" "${port_file[@]}"

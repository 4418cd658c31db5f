# Sourced by the scripts that run something against the demo account server.
#   start_demo_server SERVER_PROGRAM [PORT]
# Starts the server in the background (PORT 0 picks a free one; none means
# run-demo.sh's default), waits until it listens, and sets demo_port. The server
# is stopped and its scratch folder removed when the calling script exits.
start_demo_server() {
  demo_work="$(mktemp -d)"
  local port_file="$demo_work/port"
  OKAVEL_DEMO_PORT="${2:-${OKAVEL_DEMO_PORT:-}}" OKAVEL_DEMO_PORT_FILE="$port_file" \
    "$(dirname "${BASH_SOURCE[0]}")/run-demo.sh" "$1" &
  demo_server_pid=$!
  trap 'kill "$demo_server_pid" 2>/dev/null || true; wait "$demo_server_pid" 2>/dev/null || true; rm -rf "$demo_work"' EXIT
  for _ in $(seq 1 100); do
    [ -s "$port_file" ] && break
    kill -0 "$demo_server_pid" 2>/dev/null || { echo "the account server did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$port_file" ] || { echo "the account server did not start" >&2; exit 1; }
  demo_port="$(cat "$port_file")"
}

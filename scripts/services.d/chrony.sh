# Sourced by scripts/test.sh: chronyd as a real NTP server on 127.0.0.1 for ruvaxel's test.
# -x: it never touches the machine's clock; its state lives in $TEST_RUN_DIR/chrony.
# Exports NTP_SERVER_PORT.

_chrony_dir=$TEST_RUN_DIR/chrony
_chrony_pid=""

# Starts chronyd on a free UDP port of 127.0.0.1; tries a few ports in case one is taken.
start_chrony() {
  local attempt port i
  rm -rf "$_chrony_dir"
  mkdir -p "$_chrony_dir"
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    [ -z "$(ss -Hlun "sport = :$port")" ] || continue
    cat >"$_chrony_dir/chrony.conf" <<CONF
port $port
bindaddress 127.0.0.1
allow 127.0.0.1
local stratum 10
cmdport 0
pidfile $_chrony_dir/chronyd.pid
CONF
    chronyd -x -d -f "$_chrony_dir/chrony.conf" >"$_chrony_dir/chronyd.log" 2>&1 &
    _chrony_pid=$!
    for i in $(seq 50); do
      if [ -n "$(ss -Hlun "sport = :$port")" ]; then
        export NTP_SERVER_PORT=$port
        return 0
      fi
      kill -0 "$_chrony_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_chrony
  done
  echo "chrony: chronyd did not start; see $_chrony_dir/chronyd.log" >&2
  return 1
}

stop_chrony() {
  if [ -n "$_chrony_pid" ]; then
    kill "$_chrony_pid" 2>/dev/null || true
    wait "$_chrony_pid" 2>/dev/null || true
    _chrony_pid=""
  fi
}

start_chrony
on_exit "kill $_chrony_pid 2>/dev/null; wait $_chrony_pid 2>/dev/null"

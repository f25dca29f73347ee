#!/usr/bin/env bash
# Runs every test from a fresh machine: installs what is missing, builds both builds, starts a
# private X server with a fresh Wine prefix and the services the tests need, runs the tests and
# stops what it started. Arguments go to ctest (for example -R Daskel01).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

# The services' files live in a folder of the run's own that their users (dovecot's auth
# process, CUPS's filters, cups-pdf) can reach wherever the clone is, even under a home folder
# that others cannot enter. It is removed at the end unless a test failed.
TEST_RUN_DIR=$(mktemp -d /tmp/miltea-test.XXXXXX)
chmod 0755 "$TEST_RUN_DIR"
export TEST_RUN_DIR

. scripts/wine-desktop.sh
status=1
remove_run_dir() {
  if [ "$status" -eq 0 ]; then
    rm -rf "$TEST_RUN_DIR"
  else
    echo "test: the services' files and logs are kept in $TEST_RUN_DIR" >&2
  fi
}
cleanups=(stop_wine_desktop remove_run_dir)
# Services register how to stop them with on_exit; they stop in reverse order.
on_exit() { cleanups=("$1" "${cleanups[@]}"); }
run_cleanups() { local c; for c in "${cleanups[@]}"; do eval "$c" || true; done; }
trap run_cleanups EXIT

start_wine_desktop "$PWD/build/x64/wine-prefix" || { echo "test: the Wine desktop did not start" >&2; exit 1; }
# Each file in scripts/services.d starts one service for the tests (a printer, a server) and
# exports what the tests need to reach it.
for service in scripts/services.d/*.sh; do
  [ -e "$service" ] || continue
  . "$service"
done

status=0
rm -f build/x64/Testing/Temporary/LastTestsFailed.log
ctest --preset x64-tests "$@" || status=$?
if [ "$status" -ne 0 ] && [ -s build/x64/Testing/Temporary/LastTestsFailed.log ]; then
  # A failed test runs once more before it counts, and the run names every test that needed it:
  # each one is a race to find, not a result to accept.
  mapfile -t first < <(sed 's/^[0-9]*://' build/x64/Testing/Temporary/LastTestsFailed.log)
  echo "test: ${#first[@]} test(s) failed; running them once more"
  status=0
  ctest --preset x64-tests --rerun-failed "$@" || status=$?
  # The list of failures is only written by a run that has some.
  again=()
  [ "$status" -eq 0 ] ||
    mapfile -t again < <(sed 's/^[0-9]*://' build/x64/Testing/Temporary/LastTestsFailed.log)
  echo "test: these tests needed a second run:"
  for t in "${first[@]}"; do
    if printf '%s\n' "${again[@]}" | grep -qxF "$t"; then
      echo "  $t (failed again)"
    else
      echo "  $t (passed the second time)"
    fi
  done
fi
exit "$status"

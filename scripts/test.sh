#!/usr/bin/env bash
# Runs every test from a fresh machine: installs what is missing, builds both builds, starts a
# private X server with a fresh Wine prefix and the services the tests need, runs the tests and
# stops what it started. Arguments go to ctest (for example -R Daskel01).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

. scripts/wine-desktop.sh
cleanups=(stop_wine_desktop)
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

# A test that fails is run once more before it counts as failed: Wine on a loaded machine now
# and then loses a start-up or a key. ctest's output names every test that needed the second run.
ctest --preset x64-tests --repeat until-pass:2 "$@"

#!/usr/bin/env bash
# Runs every test from a fresh machine: installs what is missing, builds both builds, starts
# private desktops (each an X server with a fresh Wine prefix and the services the tests need),
# runs the tests on them side by side and stops what it started. Arguments go to ctest (for
# example -R Daskel01). TEST_DESKTOPS sets how many desktops run tests at once (default 2).
# The programs tested are the shipped 32-bit files where the kernel runs 32-bit code, else the
# x86_64 build (scripts/arch.sh; TEST_ARCH=x86 or x64 forces one). The first line after the
# set-up and the last line say which, and why when they are not the shipped files.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Wine root is mounted once for the whole run, in a mount namespace of the run's own.
. scripts/wine-root.sh
enter_private_mounts "$PWD/scripts/test.sh" "$@"
# What is missing comes first: the choice of files below builds a small probe with the C
# compiler that the set-up installs.
scripts/setup.sh
. scripts/arch.sh
choose_arch || { echo "test: stopped: nothing was built or tested" >&2; exit 2; }
echo "test: testing $(arch_line)"
use_wine_root
scripts/build.sh
prepare_programs_dir
# The test programs run from there (tests/wine-on-desktop.sh), and find the programs beside them.
[ "$ARCH" = x64 ] || export TEST_PROGRAMS_DIR=$PROGRAMS_DIR

desktops=${TEST_DESKTOPS:-2}
if ! [[ $desktops =~ ^[1-9][0-9]*$ ]]; then
  echo "test: TEST_DESKTOPS must be a number of desktops, not '$desktops'" >&2
  exit 2
fi

# The services' files live in a folder of the run's own that their users (dovecot's auth
# process, CUPS's filters, cups-pdf) can reach wherever the clone is, even under a home folder
# that others cannot enter. It is removed at the end unless a test failed.
run_dir=$(mktemp -d /tmp/miltea-test.XXXXXX)
chmod 0755 "$run_dir"

. scripts/wine-desktop.sh
status=1
remove_run_dir() {
  # The template of the desktops' prefixes is large and tells nothing about a failure.
  rm -rf "$run_dir/wine-prefix"
  if [ "$status" -eq 0 ]; then
    rm -rf "$run_dir"
  else
    echo "test: the services' files and logs are kept in $run_dir" >&2
  fi
}
# The run's last line, once the tests have run: which files they tested.
tested=""
last_line() { [ -z "$tested" ] || echo "test: tested $(arch_line)"; }
cleanups=(remove_run_dir last_line)
# Desktops and services register how to stop them with on_exit; they stop in reverse order.
on_exit() { cleanups=("$1" "${cleanups[@]}"); }
run_cleanups() { local c; for c in "${cleanups[@]}"; do eval "$c" || true; done; }
trap run_cleanups EXIT

# Each desktop is started in turn in this shell; what it exports (DISPLAY, WINEPREFIX, HOME, the
# services' ports and folders) is kept in desktop-N.env, and the environment is put back as it
# was before the next one starts.
for ((n = 0; n < desktops; n++)); do
  before=$(export -p | sort)
  export TEST_RUN_DIR=$run_dir/desktop-$n
  mkdir -p "$TEST_RUN_DIR"
  chmod 0755 "$TEST_RUN_DIR"
  start_wine_desktop "$PWD/build/x64/wine-prefix-$n" "$run_dir/wine-prefix" ||
    { echo "test: Wine desktop $n did not start" >&2; exit 1; }
  on_exit "stop_wine_desktop '$WINEPREFIX' $_xvfb_pid"
  _xvfb_pid=""
  # Each file in scripts/services.d starts one service for the tests (a printer, a server) and
  # exports what the tests need to reach it.
  for service in scripts/services.d/*.sh; do
    [ -e "$service" ] || continue
    . "$service"
  done
  comm -13 <(echo "$before") <(export -p | sort) >"$run_dir/desktop-$n.env"
  while read -r _ _ assignment; do
    unset "${assignment%%=*}"
  done <"$run_dir/desktop-$n.env"
  eval "$(comm -23 <(echo "$before") <(export -p | sort))"
done
rm -rf "$run_dir/wine-prefix"

# CTest hands each test one desktop of its own (tests/CMakeLists.txt: RESOURCE_GROUPS), and
# tests/wine-on-desktop.sh starts the test program there. What runs outside a test (finding the
# tests in each test program) uses desktop 0.
{
  echo '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": ['
  for ((n = 0; n < desktops; n++)); do
    echo "  {\"id\": \"$n\", \"slots\": 1}$([ $n -lt $((desktops - 1)) ] && echo ,)"
  done
  echo ']}]}'
} >"$run_dir/desktops.json"
export TEST_DESKTOPS_DIR=$run_dir
. "$run_dir/desktop-0.env"
run_tests() {
  ctest --preset "$ARCH-tests" --parallel "$desktops" --resource-spec-file "$run_dir/desktops.json" "$@"
}

# A test that fails has failed: it is not run again. A failure that comes and goes is a race to
# find, not a result to accept.
status=0
run_tests "$@" || status=$?
tested=yes
exit "$status"

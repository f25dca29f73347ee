#!/usr/bin/env bash
# Runs every test from a fresh machine: installs what is missing, builds both builds, starts
# private desktops (each an X server with a fresh Wine prefix and the services the tests need),
# runs the tests on them side by side and stops what it started. Arguments go to ctest (for
# example -R Daskel01). TEST_DESKTOPS sets how many desktops run tests at once (default 2).
# The programs tested are the shipped 32-bit files where the kernel runs 32-bit code, else the
# x86_64 build (scripts/arch.sh; TEST_ARCH=x86 or x64 forces one). Where the kernel runs no
# 32-bit code, the whole suite (no arguments) is followed by a short pass of the shipped files
# on an emulated machine (scripts/emulated.sh) whose kernel does, and TEST_ARCH=x86 runs the
# suite itself there. The first line after the set-up and the last line say which files were
# tested, where, and why when they are not the shipped ones on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Wine root is mounted once for the whole run, in a mount namespace of the run's own.
. scripts/wine-root.sh
enter_private_mounts "$PWD/scripts/test.sh" "$@"
. scripts/arch.sh
. scripts/wine-desktop.sh

# The short pass of the shipped files: each program starts, shows and paints its window and ends
# through its own close (tests/shipped), the one test of its folder of the build.
shipped_pass=tests/shipped
# The emulated machine is slower than this one: the harness's waits and CTest's limit for a test
# grow by this factor there.
emulated_wait_scale=${TEST_WAIT_SCALE:-8}

# run_emulated ARGS...: this script, on the emulated machine, against the shipped files, with the
# arguments for ctest. The machine keeps its Wine prefix between runs (made there: one made by a
# kernel without 32-bit code cannot run 32-bit programs), per Wine root and recipe of a prefix.
run_emulated() {
  local keep=$EMULATED_BASE/wine-prefixes kept
  kept=$keep/prefix-$(wine_prefix_recipe)
  mkdir -p "$keep"
  # Prefixes of other recipes are of no more use; each is large.
  find "$keep" -mindepth 1 -maxdepth 1 ! -name "${kept##*/}" -exec rm -rf {} +
  TEST_ON_EMULATED_MACHINE=yes TEST_ARCH=x86 TEST_WAIT_SCALE=$emulated_wait_scale \
    TEST_KEPT_PREFIX=$kept TEST_PROGRAMS_DIR=$PROGRAMS_DIR \
    scripts/emulated.sh --time-limit "${TEST_EMULATED_TIME_LIMIT:-10800}" --keep "$keep" \
    scripts/test.sh "$@"
}

if [ -n "${TEST_ON_EMULATED_MACHINE:-}" ]; then
  # On the emulated machine: the machine that started it installed and built everything, and
  # made the folder of the programs to test (TEST_PROGRAMS_DIR).
  choose_arch || exit 2
  PROGRAMS_DIR=$TEST_PROGRAMS_DIR
  use_wine_root
else
  # What is missing comes first: the choice of files below builds a small probe with the C
  # compiler that the set-up installs.
  scripts/setup.sh
  . scripts/emulated-machine.sh
  choose_arch emulated || { echo "test: stopped: nothing was built or tested" >&2; exit 2; }
  # The short pass follows the whole suite of the x86_64 build on a kernel without 32-bit code.
  short_pass=""
  [ "$ARCH" = x64 ] && [ -z "${TEST_ARCH:-}" ] && [ -n "$KERNEL_WHY" ] && [ $# -eq 0 ] && short_pass=yes
  if [ -n "$short_pass" ]; then
    echo "test: testing $(arch_line); then, in a short pass, the shipped 32-bit files (dist/x86) on an emulated machine"
  else
    echo "test: testing $(arch_line)"
  fi
  use_wine_root
  scripts/build.sh
  if [ -n "$ARCH_EMULATED" ]; then
    prepare_programs_dir
    status=0
    run_emulated "$@" || status=$?
    echo "test: tested $(arch_line)"
    exit "$status"
  fi
  prepare_programs_dir
fi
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

status=1
remove_run_dir() {
  # The template of the desktops' prefixes is large and tells nothing about a failure.
  rm -rf "$run_dir/wine-prefix"
  if [ "$status" -eq 0 ]; then
    rm -rf "$run_dir"
  elif [ -n "${TEST_ON_EMULATED_MACHINE:-}" ]; then
    # The emulated machine's /tmp ends with it: the services' files go into the clone.
    rm -rf build/emulated-run
    mkdir -p build/emulated-run
    cp -a "$run_dir"/desktop-* build/emulated-run/ 2>/dev/null || true
    echo "test: the services' files and logs of the emulated machine are kept in build/emulated-run" >&2
  else
    echo "test: the services' files and logs are kept in $run_dir" >&2
  fi
}
# The run's last line, once the tests have run: which files they tested.
tested=""
pass_status=""
last_line() {
  # On the emulated machine, the machine that started it says what was tested, and where.
  [ -n "$tested" ] && [ -z "${TEST_ON_EMULATED_MACHINE:-}" ] || return 0
  case $pass_status in
    "") echo "test: tested $(arch_line)" ;;
    0) echo "test: tested $(arch_line); and, in a short pass that passed, the shipped 32-bit files (dist/x86) on an emulated machine" ;;
    *) echo "test: tested $(arch_line); and, in a short pass that FAILED, the shipped 32-bit files (dist/x86) on an emulated machine" ;;
  esac
}
cleanups=(remove_run_dir)
# Desktops and services register how to stop them with on_exit; they stop in reverse order.
on_exit() { cleanups=("$1" "${cleanups[@]}"); }
run_cleanups() {
  local c
  for c in "${cleanups[@]}"; do eval "$c" || true; done
  cleanups=()
}
trap 'run_cleanups; last_line' EXIT

# Each desktop's prefix starts as a copy of one made for the run; on the emulated machine, as a
# layer over the one it keeps.
prefix_copy=$run_dir/wine-prefix
prefixes=$PWD/build/x64
if [ -n "${TEST_ON_EMULATED_MACHINE:-}" ]; then
  export WINE_PREFIX_KEPT=yes
  prefix_copy=$TEST_KEPT_PREFIX
  prefixes=$run_dir
fi

# Each desktop is started in turn in this shell; what it exports (DISPLAY, WINEPREFIX, HOME, the
# services' ports and folders) is kept in desktop-N.env, and the environment is put back as it
# was before the next one starts.
for ((n = 0; n < desktops; n++)); do
  before=$(export -p | sort)
  export TEST_RUN_DIR=$run_dir/desktop-$n
  mkdir -p "$TEST_RUN_DIR"
  chmod 0755 "$TEST_RUN_DIR"
  start_wine_desktop "$prefixes/wine-prefix-$n" "$prefix_copy" ||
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
# A test's limit (120 s in the presets) grows with the harness's waits on a slower machine.
timeout=$((120 * ${TEST_WAIT_SCALE:-1}))
run_tests() {
  local options=(--parallel "$desktops" --resource-spec-file "$run_dir/desktops.json" --timeout "$timeout")
  if [ -n "${TEST_FOLDER:-}" ]; then
    # The tests of one folder of the build (TEST_FOLDER, the short pass): CTest then finds no
    # tests in the other test programs, which on the emulated machine takes a minute.
    local build=build/x86-tests
    [ "$ARCH" = x86 ] || build=build/x64
    (cd "$build/$TEST_FOLDER" && ctest --output-on-failure "${options[@]}" "$@")
  elif [ -n "${TEST_ON_EMULATED_MACHINE:-}" ]; then
    # The page's tests run no program: they are left to the runs on the machine itself.
    ctest --preset "$ARCH-tests" "${options[@]}" -LE page "$@"
  else
    ctest --preset "$ARCH-tests" "${options[@]}" "$@"
  fi
}

# A test that fails has failed: it is not run again. A failure that comes and goes is a race to
# find, not a result to accept.
status=0
run_tests "$@" || status=$?
tested=yes
if [ -n "${short_pass:-}" ]; then
  # The desktops of this machine are no longer needed while the emulated machine runs.
  run_cleanups
  ARCH=x86 prepare_programs_dir
  pass_status=0
  TEST_DESKTOPS=1 TEST_FOLDER=$shipped_pass run_emulated || pass_status=$?
  [ "$pass_status" -eq 0 ] || status=$pass_status
fi
exit "$status"

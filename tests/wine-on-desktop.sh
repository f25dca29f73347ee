#!/usr/bin/env bash
# CTest's emulator for the Windows test programs: runs one under the project's Wine
# (scripts/wine) on the desktop that CTest gave its test (CTEST_RESOURCE_GROUP_0_DESKTOPS is
# "id:N,slots:1"), whose environment scripts/test.sh kept in $TEST_DESKTOPS_DIR/desktop-N.env.
# Outside such a run, on the environment it is given.
# TEST_PROGRAMS_DIR (scripts/test.sh sets it when the 32-bit files are tested) names a folder
# that holds the test programs beside the programs to test: a test program runs from there, and
# finds the programs beside itself.
here=$(dirname "$(readlink -f "$0")")
if [ -n "${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}" ] && [ -n "${TEST_DESKTOPS_DIR:-}" ]; then
  desktop=${CTEST_RESOURCE_GROUP_0_DESKTOPS#id:}
  desktop=${desktop%%,*}
  . "$TEST_DESKTOPS_DIR/desktop-$desktop.env" || exit 1
fi
program=$1
shift
if [ -n "${TEST_PROGRAMS_DIR:-}" ] && [ -e "$TEST_PROGRAMS_DIR/${program##*/}" ]; then
  program=$TEST_PROGRAMS_DIR/${program##*/}
fi
# A test program that ends without a word (Wine not starting, a crash before any output) still
# says how it ended.
status=0
"$here/../scripts/wine" "$program" "$@" || status=$?
[ "$status" -eq 0 ] || echo "wine-on-desktop: ${program##*/} ended with exit code $status" >&2
exit "$status"

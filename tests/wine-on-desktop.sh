#!/usr/bin/env bash
# CTest's emulator for the Windows test programs: runs one under Wine on the desktop that CTest
# gave its test (CTEST_RESOURCE_GROUP_0_DESKTOPS is "id:N,slots:1"), whose environment
# scripts/test.sh kept in $TEST_DESKTOPS_DIR/desktop-N.env. Outside such a run, on the
# environment it is given.
if [ -n "${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}" ] && [ -n "${TEST_DESKTOPS_DIR:-}" ]; then
  desktop=${CTEST_RESOURCE_GROUP_0_DESKTOPS#id:}
  desktop=${desktop%%,*}
  . "$TEST_DESKTOPS_DIR/desktop-$desktop.env" || exit 1
fi
# A test program that ends without a word (Wine not starting, a crash before any output) still
# says how it ended.
status=0
/usr/lib/wine/wine64 "$@" || status=$?
[ "$status" -eq 0 ] || echo "wine-on-desktop: ${1##*/} ended with exit code $status" >&2
exit "$status"

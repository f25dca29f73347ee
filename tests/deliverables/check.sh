#!/usr/bin/env bash
# Checks the 32-bit deliverables as they are shipped: every program is there, is a PE32 image
# for i386 with the GUI subsystem, and embeds the manifest that asks for "asInvoker".
# A file tests/deliverables/<program>.sh adds that program's own checks; it is sourced with
# $exe, $headers (objdump -p) and $resources (the resources as a resource script) set, and
# calls check like this script does.
# usage: check.sh DIST_DIR SOURCE_DIR
set -u
export LC_ALL=C  # tool output in English, whatever the locale of the run
dist=$1
src=$2
OBJDUMP=${OBJDUMP:-i686-w64-mingw32-objdump}
WINDRES=${WINDRES:-i686-w64-mingw32-windres}
STRINGS=${STRINGS:-i686-w64-mingw32-strings}
passed=0
failed=0

# check DESCRIPTION COMMAND...: one assertion; prints what failed.
check() {
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failed=$((failed + 1))
  fi
}

# resource TYPE NAME: the body of one resource in $resources ("24 1" is the manifest).
resource() {
  awk -v head="^$2 $1 " '$0 ~ head {f = 1} f {print} f && /^END/ {exit}' <<<"$resources"
}

# The manifest every program embeds, as windres prints it back.
asks_as_invoker() {
  grep -q 'requestedExecutionLevel level=""asInvoker"" uiAccess=""false""' <<<"$1"
}

programs=$(cat "$src"/*/*/CMakeLists.txt | grep -o 'add_win_program([A-Za-z0-9_]*' |
  sed 's/.*(//' | sort)
for program in $programs; do
  exe=$dist/$program.exe
  check "$program.exe is in $dist" test -f "$exe"
  [ -f "$exe" ] || continue
  headers=$("$OBJDUMP" -p "$exe")
  resources=$("$WINDRES" -i "$exe" -O rc 2>/dev/null)
  check "$program.exe is PE32 for i386" grep -q 'file format pei-i386' <<<"$headers"
  check "$program.exe has the Windows GUI subsystem" grep -q 'Subsystem.*(Windows GUI)' <<<"$headers"
  check "$program.exe embeds the asInvoker manifest as resource 1" asks_as_invoker "$(resource 24 1)"
  if [ -f "$src/tests/deliverables/$program.sh" ]; then
    . "$src/tests/deliverables/$program.sh"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

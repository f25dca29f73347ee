#!/usr/bin/env bash
# Prints the name of every program deliverable, one a line, in the order of the subsystems
# (the list SUBSYSTEMS of CMakeLists.txt, which the build follows).
cd "$(dirname "$0")/.."
subsystems=$(sed -n 's/^set(SUBSYSTEMS \(.*\))$/\1/p' CMakeLists.txt)
if [ -z "$subsystems" ]; then
  echo "programs: no list SUBSYSTEMS in CMakeLists.txt" >&2
  exit 1
fi
for subsystem in $subsystems; do
  cat "$subsystem"/*/CMakeLists.txt 2>/dev/null | grep -o 'add_win_program([A-Za-z0-9_]*' |
    sed 's/.*(//'
done

#!/usr/bin/env bash
# Prints the name of every program deliverable, one a line, in the order of the subsystems.
cd "$(dirname "$0")/.."
for subsystem in text network dialogs textlib mouse timers menus graphics media printing; do
  cat "$subsystem"/*/CMakeLists.txt 2>/dev/null | grep -o 'add_win_program([A-Za-z0-9_]*' |
    sed 's/.*(//'
done

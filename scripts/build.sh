#!/usr/bin/env bash
# Builds the 32-bit deliverables into dist/x86 and the x86_64 build that the tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in x86 x64-tests; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

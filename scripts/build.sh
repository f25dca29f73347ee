#!/usr/bin/env bash
# Builds the 32-bit deliverables into dist/x86 and both test builds: x86_64 (run on every machine)
# and i686 (run against dist/x86 where the kernel runs 32-bit code).
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in x86 x64-tests x86-tests; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

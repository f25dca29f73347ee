#!/usr/bin/env bash
# Builds the 32-bit deliverables into dist/x86 and both test builds: x86_64 (run on every machine)
# and i686 (run against dist/x86 where the kernel runs 32-bit code). With arguments, only those
# presets: scripts/run.sh builds what the files it shows need.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
((${#presets[@]})) || presets=(x86 x64-tests x86-tests)
started=$SECONDS
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
echo "build: ${presets[*]} took $((SECONDS - started)) s"

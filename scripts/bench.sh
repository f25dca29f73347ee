#!/usr/bin/env bash
# Measures what each program costs beside a minimal window program built with the same compiler
# and settings (tests/bench/minimal), and writes build/bench/results.md and results.tsv:
#   - the size of each 32-bit file in dist/x86 and of its resources (melviolib.dll included);
#   - start to first idle paint, CPU to first paint and peak working set, each program started
#     in turn with the minimal program (RUNS times each, 7 unless BENCH_RUNS says more);
#   - CPU used while idle over 10 s;
#   - where the kernel runs no 32-bit code, what the emulated machine costs (build/bench/
#     emulated.md and emulated.tsv): the short pass of the shipped files (tests/shipped) on it,
#     program by program, against the same pass of the x86_64 files run here.
# Run-time figures are of the files that scripts/arch.sh chooses (the 32-bit files where the
# kernel runs 32-bit code, else the x86_64 build), under the Wine root's Wine, on a private
# desktop. Not part of the tests. Takes three to five minutes once everything is
# built, depending on how busy the machine is, and four more with the emulated machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/wine-root.sh
enter_private_mounts "$PWD/scripts/bench.sh" "$@"
# What is missing comes first: the choice of files builds a small probe with the C compiler
# that the set-up installs.
scripts/setup.sh
. scripts/arch.sh
choose_arch || exit 2
echo "bench: measuring $(arch_line)"
runs=${BENCH_RUNS:-7}
if ! [[ $runs =~ ^[0-9]+$ ]] || [ "$runs" -lt 7 ]; then
  echo "bench: BENCH_RUNS must be a number of at least 7, not '$runs'" >&2
  exit 2
fi

use_wine_root
mapfile -t programs < <(scripts/programs.sh)

# The 32-bit deliverables, whose files are measured, and the x86_64 programs that run.
cmake --preset x86 >/dev/null
cmake --build --preset x86
cmake --preset x64-tests >/dev/null
cmake --build --preset x64-tests --target bench hold_desktop melviolib "${programs[@]}"

# The minimal program for 32 bits, in a build folder of its own: never in dist/x86.
minimal_build=build/bench/x86
cmake -S . -B "$minimal_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWIN_TESTS=ON -DWIN_OUTPUT_DIR="$PWD/$minimal_build/bin" >/dev/null
cmake --build "$minimal_build" --target minimal

prepare_programs_dir x64
# With the 32-bit files, the minimal program that runs beside them is the 32-bit one too.
[ "$ARCH" = x64 ] || cp "$minimal_build/bin/minimal.exe" "$PROGRAMS_DIR/minimal.exe"
export BENCH_RUN_FILES=$(arch_line)
out=$PWD/build/bench
. scripts/wine-desktop.sh
trap stop_wine_desktop EXIT
start_wine_desktop "$out/wine-prefix" || { echo "bench: the Wine desktop did not start" >&2; exit 1; }
status=0
"$WINE" "$PROGRAMS_DIR/bench.exe" "Z:$out" "Z:$PWD/$minimal_build/bin/minimal.exe" \
  "Z:$PWD/dist/x86" "$runs" "${programs[@]}" melviolib.dll </dev/null || status=$?
stop_wine_desktop
trap - EXIT
cat "$out/results.md"
[ "$status" -eq 0 ] || echo "bench: some programs could not be measured (exit $status)" >&2
[ -n "$KERNEL_WHY" ] && [ -z "${TEST_ARCH:-}" ] || exit "$status"

# The emulated machine's cost. The short pass runs once on each side, one program after another
# on one desktop; what each program took is GoogleTest's own figure in the pass's output.
. scripts/emulated-machine.sh
pass_times() {
  sed -n 's|^.*\[ *OK \] Programs/ShippedFiles\.[A-Za-z]*/\([A-Za-z0-9]*\) (\([0-9]*\) ms)$|\1\t\2|p' "$1"
}
echo "bench: the short pass of the x86_64 files here, then of the shipped files on the emulated machine"
for side in x64 x86; do
  TEST_ARCH=$side TEST_FOLDER=tests/shipped TEST_DESKTOPS=1 scripts/test.sh -V >"$out/pass-$side.log" 2>&1 ||
    { echo "bench: the short pass ($side) failed; see $out/pass-$side.log" >&2; exit 1; }
done
join -t $'\t' <(pass_times "$out/pass-x64.log" | sort) <(pass_times "$out/pass-x86.log" | sort) |
  awk -F'\t' '
    BEGIN { OFS = "\t" }
    { ratio = $3 / $2; print $1, $2, $3, sprintf("%.1f", ratio); sum2 += $2; sum3 += $3; n++ }
    END { if (n) print "all " n " programs", sum2, sum3, sprintf("%.1f", sum3 / sum2) }' >"$out/emulated.tsv"
{
  echo "# What the emulated machine costs"
  echo
  echo "The short pass of tests/shipped (each program starts, shows and paints its window and ends"
  echo "through its own close), one program after another on one desktop: the x86_64 files on this"
  echo "machine against the shipped 32-bit files on the emulated machine (QEMU, $(
    [ "$(emulated_accel | sed -n 2p)" = kvm ] && echo KVM || echo "software emulation"), two processors), as GoogleTest timed each"
  echo "program in the pass. The harness's waits are longer there (TEST_WAIT_SCALE, scripts/test.sh),"
  echo "but a program that answers at once is not waited for longer."
  echo
  echo "| program | here (ms) | emulated (ms) | ratio |"
  echo "|---|---:|---:|---:|"
  awk -F'\t' '{ print "| " $1 " | " $2 " | " $3 " | " $4 " |" }' "$out/emulated.tsv"
} >"$out/emulated.md"
cat "$out/emulated.md"

# Sourced by the scripts that run programs (test.sh, run.sh, bench.sh): which files run.
#   choose_arch   sets ARCH to x86 (the shipped 32-bit files of dist/x86) or x64 (the x86_64
#                 build), and ARCH_WHY to the reason when it is not the shipped files on this
#                 machine; fails, with the reason, when TEST_ARCH=x86 asks for 32-bit files on a
#                 kernel that cannot run them (unless the caller can use the emulated machine).
# The shipped files are 32-bit; Wine runs them in its WoW64 mode, which needs a kernel that runs
# 32-bit code segments inside a 64-bit process. Some kernels do not (a PVM guest with "IA-32
# emulation off"): there the x86_64 build of the same sources runs instead.
# TEST_ARCH=x86 or TEST_ARCH=x64 forces one; TEST_EMULATED=yes acts as on a kernel without 32-bit
# code.

# Prints nothing and succeeds when the kernel runs 32-bit code; else prints why not.
# TEST_EMULATED=yes takes this kernel for one that runs none, so that the way of such kernels
# (the emulated machine) can be tried anywhere; the emulated machine itself does not take it.
kernel_runs_32bit_code() {
  local dir probe status
  if [ "${TEST_EMULATED:-}" = yes ] && [ -z "${TEST_ON_EMULATED_MACHINE:-}" ]; then
    echo "TEST_EMULATED=yes took this kernel for one that runs no 32-bit code"
    return 1
  fi
  dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
  probe=$(mktemp -d)
  if ! cc -O1 -static -no-pie -o "$probe/runs32" "$dir/arch/runs32.c" 2>"$probe/cc.log"; then
    echo "the probe of 32-bit code could not be built ($(head -n 1 "$probe/cc.log"))"
    rm -rf "$probe"
    return 1
  fi
  status=0
  # The braces take the shell's own word on a probe that faulted, too.
  { "$probe/runs32"; } 2>/dev/null || status=$?
  rm -rf "$probe"
  if [ "$status" -ne 0 ]; then
    if [ "$status" -gt 128 ]; then
      echo "this kernel runs no 32-bit code (a far call into the 32-bit code segment faulted)"
    else
      echo "this kernel runs no 32-bit code (the probe ended with code $status)"
    fi
    return 1
  fi
}

# choose_arch [emulated]: sets ARCH and ARCH_WHY as above. A caller that can run the shipped
# files on the emulated machine (scripts/emulated.sh) says "emulated": then TEST_ARCH=x86 on a
# kernel that runs no 32-bit code chooses them there (ARCH_EMULATED=yes) instead of failing.
# Either way KERNEL_WHY says why this kernel cannot run them, or is empty where it can.
choose_arch() {
  ARCH_WHY=""
  ARCH_EMULATED=""
  KERNEL_WHY=$(kernel_runs_32bit_code) || true
  case "${TEST_ARCH:-}" in
    x64)
      ARCH=x64
      ARCH_WHY="TEST_ARCH=x64 asked for them"
      ;;
    x86)
      ARCH=x86
      if [ -n "$KERNEL_WHY" ]; then
        if [ "${1:-}" != emulated ]; then
          echo "TEST_ARCH=x86, but $KERNEL_WHY: the 32-bit files cannot run here" >&2
          return 1
        fi
        ARCH_EMULATED=yes
        ARCH_WHY=$KERNEL_WHY
      fi
      ;;
    "")
      if [ -z "$KERNEL_WHY" ]; then
        ARCH=x86
      else
        ARCH=x64
        ARCH_WHY=$KERNEL_WHY
      fi
      ;;
    *)
      echo "TEST_ARCH must be x86 or x64, not '$TEST_ARCH'" >&2
      return 2
      ;;
  esac
}

# One line that says which files run, and why when they are not the shipped ones on this machine.
arch_line() {
  if [ "$ARCH" = x64 ]; then
    echo "the x86_64 build (build/x64/bin), not the shipped 32-bit files: $ARCH_WHY"
  elif [ -n "$ARCH_EMULATED" ]; then
    echo "the shipped 32-bit files (dist/x86), on an emulated machine: $ARCH_WHY"
  else
    echo "the shipped 32-bit files (dist/x86)"
  fi
}

# prepare_programs_dir [BUILD]: sets PROGRAMS_DIR to the folder whose programs run, with the
# test programs, the gallery and the benchmark beside them (they start the programs found beside
# themselves). For x64 it is build/x64/bin (preset x64-tests). For x86 it is build/x86-run/bin
# (preset x86-tests run from there): a copy of the i686 test build, build/x86-tests/bin (or of
# BUILD/bin, a build of the tools that drive the programs), whose programs and DLL are the
# shipped 32-bit files of dist/x86.
prepare_programs_dir() {
  local top from
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
  if [ "$ARCH" != x86 ]; then
    PROGRAMS_DIR=$top/build/x64/bin
    return 0
  fi
  from=$top/build/${1:-x86-tests}/bin
  PROGRAMS_DIR=$top/build/x86-run/bin
  rm -rf "$PROGRAMS_DIR"
  mkdir -p "$PROGRAMS_DIR"
  cp -a "$from/." "$PROGRAMS_DIR/"
  # The shipped files over the test build's own: a dist/x86 without them fails here rather than
  # leave the test build's programs to be tested in their name.
  cp "$top"/dist/x86/*.exe "$top"/dist/x86/*.dll "$PROGRAMS_DIR/"
}

#!/usr/bin/env bash
# Runs a command on the emulated machine (scripts/emulated-machine.sh), whose kernel runs 32-bit
# code, and returns its output and exit code:
#   scripts/emulated.sh [--time-limit SECONDS] [--keep DIR] COMMAND [ARGS...]
# The command runs as root in the current folder, which must lie in the clone, with the variables
# TEST_*, BENCH_*, CI, TERM and LANG of this environment. The machine sees the files of this one
# read-only, under a writable layer that ends with it, the clone read-write at its own path, and
# DIR read-write at its own path (files that outlive the run, such as a Wine prefix). It has
# two processors, no network but its loopback, and no display: what the command needs, it starts.
# The machine ends with the command; one that runs past the time limit (default an hour) is
# stopped, with a message that says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd -P)
. "$here/emulated-machine.sh"

limit=3600
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --time-limit) limit=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: scripts/emulated.sh [--time-limit SECONDS] [--keep DIR] COMMAND [ARGS...]" >&2
  exit 2
fi
machine=$(emulated_machine_dir)
if [ ! -e "$machine/$_EMULATED_MARKER" ]; then
  echo "emulated: no emulated machine at $machine; scripts/setup.sh makes it" >&2
  exit 125
fi
clone=$(cd "$here/.." && pwd -P)
workdir=$(pwd -P)
case $workdir/ in
  "$clone"/*) ;;
  *) echo "emulated: the command must run in the clone ($clone), not in $workdir" >&2; exit 2 ;;
esac

# The job's folder: where the command, its environment and its exit code pass.
job=$(mktemp -d /tmp/miltea-emulated.XXXXXX)
qemu_pid=""
finish() {
  [ -z "$qemu_pid" ] || kill "$qemu_pid" 2>/dev/null || true
  [ -z "$qemu_pid" ] || wait "$qemu_pid" 2>/dev/null || true
  rm -rf "$job"
}
trap finish EXIT
trap 'exit 130' INT TERM
printf 'CLONE=%q\nKEEP=%q\nWORKDIR=%q\n' "$clone" "$keep" "$workdir" >"$job/where"
{
  for name in $(compgen -e); do
    case $name in TEST_* | BENCH_* | CI | TERM | LANG) declare -p "$name" ;; esac
  done
  echo 'export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root'
} >"$job/env"
printf '%q ' "$@" >"$job/command"

mapfile -t accel < <(emulated_accel)
shares=(
  -virtfs "local,path=/,mount_tag=machine,security_model=none,readonly=on,multidevs=remap"
  -virtfs "local,path=$job,mount_tag=job,security_model=none"
  -virtfs "local,path=$clone,mount_tag=clone,security_model=passthrough,multidevs=remap"
)
[ -z "$keep" ] || shares+=(-virtfs "local,path=$keep,mount_tag=keep,security_model=passthrough")
# QEMU shares the machine's files as it sees them: not with the mounts that a run made in the
# Wine root for itself. The emulated machine mounts the root for itself, and a mount of its own
# over a folder that is a mount point where QEMU runs does not hold.
timeout --kill-after=10 "$limit" unshare --mount --propagation private -- \
  bash -c '. "$1" && shift && unmount_wine_root && exec "$@"' unmount "$here/wine-root.sh" \
  qemu-system-x86_64 -machine q35 "${accel[@]}" -smp 2 -m 6144 \
  -nodefaults -display none -monitor none -no-reboot -nic none \
  -serial stdio -serial "file:$job/kernel.log" \
  -kernel "$machine/vmlinuz" -initrd "$machine/initrd.img" \
  -append "console=ttyS1 panic=-1" "${shares[@]}" </dev/null &
qemu_pid=$!
status=0
wait "$qemu_pid" || status=$?
qemu_pid=""
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "emulated: the emulated machine ran past its time limit of $limit s and was stopped" >&2
  exit 124
fi
if [ ! -s "$job/status" ]; then
  echo "emulated: the emulated machine ended without an exit code of the command (QEMU's exit code $status); its kernel said last:" >&2
  tail -n 20 "$job/kernel.log" >&2
  exit 125
fi
exit "$(cat "$job/status")"

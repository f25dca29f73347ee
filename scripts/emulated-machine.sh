# Sourced by the scripts: an emulated x86_64 machine whose kernel runs 32-bit code, for kernels
# that run none (a PVM guest with "IA-32 emulation off"), where Wine's WoW64 mode cannot start the
# shipped 32-bit files. QEMU (Debian's qemu-system-x86) runs Debian 12's own kernel, with KVM
# where /dev/kvm runs a guest and in software elsewhere (emulated_accel); a small initramfs of
# busybox-static gives it the machine's files over 9p (scripts/emulated/init).
# scripts/emulated.sh runs a command there.
#   emulated_machine_dir    prints where the machine of this recipe lives
#   emulated_accel          prints QEMU's options for its processor (KVM or software)
#   make_emulated_machine   makes it when it is missing, and checks it by booting it once
#                           (scripts/setup.sh, where the kernel runs no 32-bit code)
# Like the Wine root (scripts/wine-root.sh), the machine lives outside the clone, in a folder
# whose name holds a hash of its recipe: a changed recipe makes a machine of its own.

EMULATED_BASE=${EMULATED_BASE:-/var/lib/miltea}
_EMULATED_MARKER=.miltea-emulated-machine-complete
# The kernel package of Debian 12 that the machine boots: built with IA-32 emulation, unlike the
# kernel of a PVM guest. Unpacked into the machine's folder, never installed as the machine's own.
_EMULATED_KERNEL_PACKAGE=linux-image-amd64
# The modules the initramfs loads (scripts/emulated/init loads them in this order).
_EMULATED_MODULES="virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev virtio_pci
  netfs fscache 9pnet 9pnet_virtio 9p overlay"

_emulated_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)

emulated_machine_dir() {
  local hash
  hash=$( (echo "$_EMULATED_KERNEL_PACKAGE $_EMULATED_MODULES"; declare -f _emulated_recipe
    cat "$_emulated_scripts/emulated/init") | sha256sum | cut -c1-12)
  echo "$EMULATED_BASE/emulated-$hash"
}

# _emulated_recipe DIR: the kernel and the initramfs in DIR.
_emulated_recipe() {
  local dir=$1 package unpacked version module file
  # The kernel image package that the metapackage names now, unpacked.
  package=$(apt-cache depends "$_EMULATED_KERNEL_PACKAGE" | sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | sed -n 1p)
  [ -n "$package" ] || { echo "setup: no kernel package behind $_EMULATED_KERNEL_PACKAGE" >&2; return 1; }
  unpacked=$dir/unpacked
  mkdir -p "$unpacked" "$dir/initramfs/bin" "$dir/initramfs/modules"
  (cd "$dir" && apt-get download -q -o APT::Sandbox::User=root "$package" >/dev/null) || return 1
  dpkg-deb -x "$dir"/"$package"_*.deb "$unpacked" || return 1
  version=$(ls "$unpacked/lib/modules")
  cp "$unpacked/boot/vmlinuz-$version" "$dir/vmlinuz"
  for module in $_EMULATED_MODULES; do
    file=$(find "$unpacked/lib/modules/$version" -name "$module.ko" | sed -n 1p)
    [ -n "$file" ] || { echo "setup: the kernel $version has no module $module" >&2; return 1; }
    cp "$file" "$dir/initramfs/modules/"
  done
  cp /bin/busybox "$dir/initramfs/bin/busybox"
  install -m 0755 "$_emulated_scripts/emulated/init" "$dir/initramfs/init"
  (cd "$dir/initramfs" && find . | cpio -o -H newc --quiet | gzip -1) >"$dir/initrd.img" || return 1
  echo "$version" >"$dir/kernel-version"
  rm -rf "$unpacked" "$dir"/*.deb
}

# emulated_accel: prints QEMU's options for the machine's processor, one a line: KVM where
# /dev/kvm runs a guest, else QEMU's software emulation of a processor that has all it needs
# (-cpu max) but SMAP, with which the guest's kernel faults on the far call into 32-bit code. The
# software emulation runs both of the guest's processors in one thread: with a thread each, on a
# machine whose other work takes one of its two cores, a processor that holds a lock of the
# guest's kernel is put aside while the other spins for it (the short pass took 11 minutes in
# place of one). A machine that is itself a guest may offer a /dev/kvm whose guests never start:
# KVM is tried by booting the kernel to its first message (it then finds no root and ends), and
# the verdict is kept for as long as this machine runs (its boot id).
emulated_accel() {
  local dir verdict boot log
  dir=$(emulated_machine_dir)
  verdict=$dir/kvm-verdict
  boot=$(cat /proc/sys/kernel/random/boot_id 2>/dev/null || true)
  if [ -w /dev/kvm ] && { [ ! -s "$verdict" ] || [ "$(sed -n 1p "$verdict")" != "$boot" ]; }; then
    log=$(mktemp)
    if timeout --kill-after=5 20 qemu-system-x86_64 -machine q35 -accel kvm -cpu host -m 256 \
      -nodefaults -display none -monitor none -no-reboot -nic none -serial "file:$log" \
      -kernel "$dir/vmlinuz" -append "console=ttyS0 panic=-1" </dev/null >/dev/null 2>&1 &&
      grep -q 'Linux version' "$log"; then
      printf '%s\nkvm\n' "$boot" >"$verdict"
    else
      printf '%s\nno\n' "$boot" >"$verdict"
    fi
    rm -f "$log"
  fi
  if [ -w /dev/kvm ] && [ "$(sed -n 2p "$verdict")" = kvm ]; then
    printf '%s\n' -accel kvm -cpu host
  else
    printf '%s\n' -accel tcg,thread=single -cpu max,smap=off
  fi
}

# A machine with its marker is kept, as the Wine root is: one that fails its check is reported.
make_emulated_machine() {
  local dir lock status=0 started answer
  dir=$(emulated_machine_dir)
  mkdir -p "$EMULATED_BASE"
  exec {lock}>"$EMULATED_BASE/emulated.lock"
  flock "$lock"
  if [ ! -e "$dir/$_EMULATED_MARKER" ]; then
    started=$SECONDS
    echo "setup: making the emulated machine $dir"
    rm -rf --one-file-system "$dir" "$dir.new"
    mkdir -p "$dir.new"
    if _emulated_recipe "$dir.new"; then
      date -u +%FT%TZ >"$dir.new/$_EMULATED_MARKER"
      mv "$dir.new" "$dir"
      # Checked from its own inside: it boots its own kernel, and that kernel runs 32-bit code
      # (the probe of scripts/arch.sh, built and run there with the machine's files).
      if answer=$(cd "$_emulated_scripts/.." && "$_emulated_scripts/emulated.sh" --time-limit 300 \
        env TEST_EMULATED= bash -c '. scripts/arch.sh && kernel_runs_32bit_code && uname -r' 2>&1) &&
        [ "$(tail -n 1 <<<"$answer")" = "$(cat "$dir/kernel-version")" ]; then
        echo "setup: the emulated machine took $((SECONDS - started)) s"
      else
        echo "setup: the emulated machine $dir does not start or runs no 32-bit code: $answer" >&2
        echo "setup: it is kept as it is; remove it (rm -rf $dir) to make it again" >&2
        status=1
      fi
    else
      echo "setup: the emulated machine could not be made" >&2
      status=1
    fi
  fi
  exec {lock}>&-
  return "$status"
}

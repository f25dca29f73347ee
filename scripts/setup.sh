#!/usr/bin/env bash
# Installs what building, running and testing need, where it is missing: Debian packages, the
# Debian unstable root whose Wine runs the programs (scripts/wine-root.sh), and, where the kernel
# runs no 32-bit code, the emulated machine that runs the shipped 32-bit files instead
# (scripts/emulated-machine.sh). The root and the machine are made once per machine, outside the
# clone. Safe to run again; it changes nothing that is already in place.
# The lists in scripts/packages.d name what each part of the project needs; those in
# scripts/packages.d/emulated are installed only where the emulated machine is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd -P)

# install_missing LIST...: installs the packages of the lists that are not installed yet.
install_missing() {
  local packages missing=() p sudo_cmd=() policy added_policy="" status=0 started=$SECONDS
  mapfile -t packages < <(cat "$@" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u)
  for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != 'install ok installed' ]; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "setup: installing ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  # Some packages are servers (chrony, cups, dovecot) that the tests start privately; their
  # system services must not start on install (a system chronyd would set the clock).
  policy=/usr/sbin/policy-rc.d
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
    "${sudo_cmd[@]}" chmod +x "$policy"
    added_policy=yes
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || status=$?
  [ -z "$added_policy" ] || "${sudo_cmd[@]}" rm -f "$policy"
  [ "$status" -ne 0 ] || echo "setup: the packages took $((SECONDS - started)) s"
  return "$status"
}

install_missing "$here"/packages.d/*.txt

# Wine, with the locale and fonts it needs, lives in a root of its own.
. "$here/wine-root.sh"
make_wine_root

# The probe of 32-bit code is built with the C compiler installed above.
. "$here/arch.sh"
if ! kernel_runs_32bit_code >/dev/null; then
  install_missing "$here"/packages.d/emulated/*.txt
  . "$here/emulated-machine.sh"
  make_emulated_machine
fi

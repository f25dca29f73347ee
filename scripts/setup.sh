#!/usr/bin/env bash
# Installs what building, running and testing need, where it is missing: Debian packages, and
# the Debian unstable root whose Wine runs the programs (scripts/wine-root.sh; made once per
# machine, outside the clone). Safe to run again; it changes nothing that is already in place.
#   scripts/setup.sh          the lists in scripts/packages.d
#   scripts/setup.sh NAME...  those, and the lists scripts/packages.d/extra/NAME.txt that only one
#                             command needs (scripts/run.sh asks for "gallery": the browser that
#                             checks the gallery's page, which the tests never need)
set -euo pipefail

# Each list in scripts/packages.d names what one part of the project needs.
lists=("$(dirname "$0")"/packages.d/*.txt)
for name in "$@"; do
  list=$(dirname "$0")/packages.d/extra/$name.txt
  if [ ! -e "$list" ]; then
    echo "setup: no package list $list" >&2
    exit 2
  fi
  lists+=("$list")
done
mapfile -t packages < <(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != 'install ok installed' ]; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  # Some packages are servers (chrony, cups, dovecot) that the tests start privately; their
  # system services must not start on install (a system chronyd would set the clock).
  policy=/usr/sbin/policy-rc.d
  added_policy=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
    "${sudo_cmd[@]}" chmod +x "$policy"
    added_policy=yes
  fi
  status=0
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || status=$?
  [ -z "$added_policy" ] || "${sudo_cmd[@]}" rm -f "$policy"
  [ "$status" -eq 0 ] || exit "$status"
fi

# Wine, with the locale and fonts it needs, lives in a root of its own.
. "$(dirname "$0")/wine-root.sh"
make_wine_root

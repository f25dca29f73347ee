# Sourced by the scripts: the Wine that runs every program, a Debian unstable root kept once per
# machine outside the clone. Unstable's Wine is built for the new WoW64 mode (a 64-bit Wine that
# also runs 32-bit Windows code), which Debian 12's is not; its packages need unstable's own C
# library, hence a root of their own. Only Wine runs in the root: the X servers and the services
# (CUPS, dovecot, chronyd) run on the machine, and Wine reaches them through /tmp and 127.0.0.1.
#   wine_root_dir       prints where the root of this recipe lives
#   make_wine_root      makes the root when it is missing or broken (scripts/setup.sh)
#   in_wine_root CMD... runs CMD in the root, in the current folder (scripts/wine, scripts/wineserver)
#   enter_private_mounts, use_wine_root, unmount_wine_root: the root mounted once for a script
# The root's folder name holds a hash of the recipe: a changed recipe makes a root of its own, and
# a fresh clone finds the one that an earlier clone made.

WINE_ROOT_BASE=${WINE_ROOT_BASE:-/var/lib/miltea}

# What Wine needs in the root: Wine itself and its Marlett font; the ja_JP locale that gives the
# narrow programs code page 932; fonts for Japanese and for the faces daskel01 asks for; the zone
# data for the tests' local time; libcups for the printer list; ALSA, whose "file" device takes
# the sound the programs play.
_WINE_ROOT_PACKAGES="wine wine64 libwine fonts-wine locales tzdata fonts-ipafont-gothic
  fonts-ipafont-mincho fonts-dejavu-core libcups2t64 libasound2t64"

# The hash is of what makes the root (the package list and the steps of _wine_root_recipe), not of
# the comments, nor of how the root is checked: a mended check keeps the roots made before it.
wine_root_dir() {
  local hash
  hash=$( (echo "$_WINE_ROOT_PACKAGES"; declare -f _wine_root_recipe) | sha256sum | cut -c1-12)
  echo "$WINE_ROOT_BASE/wine10-$hash"
}

# The marker is written last: a root without it was left half made and is made again.
_WINE_ROOT_MARKER=.miltea-wine-root-complete
# Where unstable puts the wineserver (not where Debian 12 does).
WINE_ROOT_SERVER=/usr/lib/x86_64-linux-gnu/wine/wineserver

# _wine_root_check ROOT: prints what does not work in the root, and fails, or prints nothing.
# Everything is looked at from inside the root: its links are absolute (/usr/bin/wine leads to
# /etc/alternatives/wine), and read from the machine they would lead into the machine's own /etc.
_wine_root_check() {
  local why
  why=$(_in_root_dir "$1" / /bin/sh -c '
    [ -x /usr/bin/wine ] || { echo "no /usr/bin/wine"; exit 1; }
    [ -x "$1" ] || { echo "no wineserver at $1"; exit 1; }
    /usr/bin/wine --version >/dev/null 2>&1 || { echo "wine --version fails"; exit 1; }
    case " $(locale -a | tr "\n" " ") " in
      *" ja_JP.utf8 "* | *" ja_JP.UTF-8 "*) ;;
      *) echo "no ja_JP.UTF-8 locale"; exit 1 ;;
    esac
  ' wine-root-check "$WINE_ROOT_SERVER" 2>&1) && return 0
  echo "${why:-it cannot be entered}"
  return 1
}

# _wine_root_recipe ROOT MIRROR: the steps that make the root in ROOT, from the Debian mirror.
_wine_root_recipe() {
  local root=$1 mirror=$2
  if ! debootstrap --variant=minbase sid "$root" "$mirror" >"$WINE_ROOT_BASE/debootstrap.log" 2>&1; then
    echo "setup: debootstrap failed; see $WINE_ROOT_BASE/debootstrap.log" >&2
    tail -n 5 "$WINE_ROOT_BASE/debootstrap.log" >&2
    return 1
  fi
  # The mirror's copy of unstable may be older than its Release file's Valid-Until date.
  cat >"$root/etc/apt/apt.conf.d/90miltea" <<'APT'
Acquire::Check-Valid-Until "false";
Acquire::Languages "none";
APT
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
  # A minimal root knows no "localhost".
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
  echo 'ja_JP.UTF-8 UTF-8' >"$root/etc/locale.gen"
  # shellcheck disable=SC2086
  if ! _in_root_dir "$root" / sh -c "apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
          $(echo $_WINE_ROOT_PACKAGES) && locale-gen && apt-get clean" \
      >"$WINE_ROOT_BASE/install.log" 2>&1; then
    echo "setup: installing Wine in the root failed; see $WINE_ROOT_BASE/install.log" >&2
    tail -n 5 "$WINE_ROOT_BASE/install.log" >&2
    return 1
  fi
}

# A root with its marker is never thrown away here: one that does not work is reported, with what
# failed, and kept for a look (removing it makes it again), rather than made again at every run.
make_wine_root() {
  local root mirror started lock why status=0
  root=$(wine_root_dir)
  mkdir -p "$WINE_ROOT_BASE"
  # Two clones setting up at once make the root once.
  exec {lock}>"$WINE_ROOT_BASE/lock"
  flock "$lock"
  if [ ! -e "$root/$_WINE_ROOT_MARKER" ]; then
    started=$SECONDS
    echo "setup: making the Wine root $root (a few minutes)"
    # Nothing is ever mounted under the root itself (scripts/wine mounts in a namespace of its
    # own), and --one-file-system keeps a removal inside it whatever happens.
    rm -rf --one-file-system "$root" "$root.new"
    # The machine's own Debian mirror.
    mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\)[[:space:]]*$/\1/p' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 1p)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }' \
      /etc/apt/sources.list 2>/dev/null)
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    if _wine_root_recipe "$root.new" "$mirror"; then
      date -u +%FT%TZ >"$root.new/$_WINE_ROOT_MARKER"
      mv "$root.new" "$root"
      echo "setup: the Wine root took $((SECONDS - started)) s"
    else
      status=1
    fi
  fi
  if [ "$status" -eq 0 ] && ! why=$(_wine_root_check "$root"); then
    echo "setup: the Wine root $root does not work: $why" >&2
    echo "setup: it is kept as it is; remove it (rm -rf --one-file-system $root) to make it again" >&2
    status=1
  fi
  exec {lock}>&-
  return "$status"
}

# _mount_root ROOT: makes the machine's /proc, /sys, /dev and /tmp (the X servers' sockets, the
# services' files) and the clone seen in ROOT at their own paths. Only ever called in a mount
# namespace of the caller's own: the mounts end with it, and nothing stays mounted under the root.
_mount_root() {
  local root=$1 clone m
  clone=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
  for m in /proc /sys /dev /tmp; do
    mkdir -p "$root$m" && mount --rbind "$m" "$root$m" || return 125
  done
  case $clone in
    /tmp/*) ;;
    *) mkdir -p "$root$clone" && mount --bind "$clone" "$root$clone" || return 125 ;;
  esac
}

# mount_in_wine_root PATH: a mount at PATH, made in a script's namespace after use_wine_root, shows
# in the root too (the root's copy of /tmp was taken before it). unmount_in_wine_root PATH undoes it.
mount_in_wine_root() {
  local root
  root=$(wine_root_dir)
  ! _in_private_mounts || ! _root_mounted "$root" || mount --bind "$1" "$root$1"
}
unmount_in_wine_root() {
  local root
  root=$(wine_root_dir)
  ! mountpoint -q "$root$1" || umount "$root$1"
}

# unmount_wine_root: undoes, in this namespace, what use_wine_root and mount_in_wine_root mounted.
unmount_wine_root() {
  local root
  root=$(wine_root_dir)
  findmnt -rn -o TARGET | grep "^$root/" | sort -r | xargs -r umount -l 2>/dev/null || true
}

# _root_mounted ROOT: whether _mount_root has mounted ROOT in this namespace. Asked of the mount
# itself, not of what the root's /proc holds: the emulated machine sees the machine's files as the
# process that started it did, and there the root may be mounted already, with the machine's /tmp.
_root_mounted() {
  mountpoint -q "$1/proc"
}

# Whether this shell runs in the mount namespace that enter_private_mounts made for its script.
_in_private_mounts() {
  [ -n "${_WINE_ROOT_NS:-}" ] && [ "$(readlink /proc/self/ns/mnt)" = "$_WINE_ROOT_NS" ]
}

# _in_root_dir ROOT DIR CMD...: runs CMD chrooted in ROOT, in DIR, with the environment unchanged.
# In a script that called use_wine_root the root is mounted already; elsewhere the mounts are
# made in a namespace for CMD alone (a few tenths of a second more for each command).
_in_root_dir() {
  local root=$1 dir=$2
  shift 2
  if _in_private_mounts && _root_mounted "$root"; then
    chroot "$root" /usr/bin/env --chdir="$dir" "$@"
    return
  fi
  unshare --mount --propagation private -- /bin/bash -c '
    . "$1"; root=$2 dir=$3; shift 3
    _mount_root "$root" || exit 125
    exec chroot "$root" /usr/bin/env --chdir="$dir" "$@"' in-wine-root "${BASH_SOURCE[0]}" \
    "$root" "$dir" "$@"
}

# enter_private_mounts SCRIPT ARGS...: runs the calling script again in a mount namespace of its
# own (once), where use_wine_root may mount the root for everything the script starts.
enter_private_mounts() {
  if _in_private_mounts; then
    return 0
  fi
  exec unshare --mount --propagation private -- /bin/bash -c '
    _WINE_ROOT_NS=$(readlink /proc/self/ns/mnt) exec "$@"' enter "$@"
}

# use_wine_root: in a script that called enter_private_mounts, mounts the root once, so that each
# Wine command after it starts at once.
use_wine_root() {
  local root
  root=$(wine_root_dir)
  _in_private_mounts || return 0
  _root_mounted "$root" || _mount_root "$root"
}

in_wine_root() {
  local root
  root=$(wine_root_dir)
  if [ ! -e "$root/$_WINE_ROOT_MARKER" ]; then
    echo "wine: no Wine root at $root; scripts/setup.sh makes it" >&2
    return 125
  fi
  # Wine runs in the root's Japanese locale (the programs' code page); the host need not have it.
  _in_root_dir "$root" "$PWD" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$@"
}

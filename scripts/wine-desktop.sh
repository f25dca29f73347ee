# Sourced by the run and test scripts: a private X server and a fresh Wine prefix with the
# Japanese locale, Japan's time zone, fonts for the faces the programs ask for and a 1024x768
# virtual desktop, a private HOME whose sound output goes to a file, and the means to stop them
# again. Wine runs in the project's Wine root (scripts/wine-root.sh, made by scripts/setup.sh);
# the X server runs on the machine, and Wine sees its socket through /tmp.
#   start_wine_desktop PREFIX_DIR [COPY]  a private X server, then prepare_wine_prefix
#   prepare_wine_prefix PREFIX_DIR [COPY]  a fresh prefix on $DISPLAY; exports WINEPREFIX and
#                                   the rest. With COPY, the prefix is a copy of the one kept
#                                   there, or is kept there for the next (a run with several
#                                   desktops makes one, in about a minute, and copies it). With
#                                   WINE_PREFIX_KEPT set, COPY outlives the run and the prefix is
#                                   a writable layer over it (mounted: in a private mount namespace)
#   wine_prefix_recipe              prints a hash of what makes a prefix: the name of one kept
#   stop_wine_desktop [PREFIX PID]  ends the wineserver and the X server

_wine_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
WINE=$_wine_scripts/wine
WINESERVER=$_wine_scripts/wineserver
# A windowless program that keeps the desktop up between programs (tests/desktop).
HOLD_DESKTOP=$_wine_scripts/../build/x64/bin/hold_desktop.exe

_xvfb_pid=""

start_wine_desktop() {
  start_private_x && prepare_wine_prefix "$@"
}

start_private_x() {
  local n="" i displayfile
  # Xvfb picks a free display itself and tells which, so runs side by side never collide.
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  _xvfb_pid=$!
  for i in $(seq 100); do
    n=$(head -n 1 "$displayfile")
    [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  rm -f "$displayfile"
  if [ -z "$n" ]; then
    echo "wine-desktop: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

# A fresh prefix on the current $DISPLAY, with one wineserver kept running for it.
prepare_wine_prefix() {
  local prefix=$1 copy=${2:-}
  export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX=$prefix
  # Local time is nine hours from UTC, so a program that shows UTC where it should show local
  # time is seen. glibc silently takes UTC for a zone whose file is missing (the Wine root has
  # the zone data, package tzdata).
  export TZ=Asia/Tokyo
  rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
  mkdir -p "$WINEPREFIX.home"
  # A private HOME: Wine's user folders and its sound output stay inside the run. There is no
  # sound card, so ALSA's default device writes what the programs play into $SOUND_CAPTURE.
  export HOME=$WINEPREFIX.home
  export SOUND_CAPTURE=$HOME/sound.raw
  cat >"$HOME/.asoundrc" <<ASOUNDRC
pcm.!default {
  type file
  slave.pcm "null"
  file "$SOUND_CAPTURE"
  format "raw"
}
ASOUNDRC
  if [ -n "$copy" ] && [ -e "$copy/system.reg" ]; then
    if [ -n "${WINE_PREFIX_KEPT:-}" ]; then
      # A kept prefix is large and far (on the emulated machine, across its share): the
      # desktop's prefix is a writable layer over it rather than a copy.
      mkdir -p "$WINEPREFIX" "$WINEPREFIX.layer/upper" "$WINEPREFIX.layer/work"
      mount -t overlay overlay -o "lowerdir=$copy,upperdir=$WINEPREFIX.layer/upper,workdir=$WINEPREFIX.layer/work" \
        "$WINEPREFIX" && mount_in_wine_root "$WINEPREFIX" || return 1
    else
      cp -a "$copy" "$WINEPREFIX" || return 1
    fi
  else
    _wine_step "wineboot" "$WINE" wineboot -u || return 1
    # The settings go in at once: each Wine command on a prefix without a running wineserver
    # starts one with its services, for seconds.
    { printf '\xff\xfe'; _prefix_settings | iconv -f UTF-8 -t UTF-16LE; } >"$HOME/settings.reg"
    _wine_step "the settings" "$WINE" reg import "Z:${HOME//\//\\}\\settings.reg" || return 1
    "$WINESERVER" -w
    if [ -n "$copy" ]; then
      # Whole or not at all: a copy cut short is never taken for a prefix.
      rm -rf "$copy.new"
      cp -a "$WINEPREFIX" "$copy.new" && mv "$copy.new" "$copy" || return 1
    fi
  fi
  # One wineserver for the whole run, so each program starts quickly. Its helper processes
  # (services, the desktop) start now, not under a test that would hand them its output pipe.
  "$WINESERVER" -p
  _wine_step "the first program" "$WINE" cmd /c exit || return 1
  # The desktop process ends a second after its last program; one that a test started again
  # would hold that test's output open. hold_desktop keeps it up until the wineserver ends.
  if [ ! -e "$HOLD_DESKTOP" ]; then
    echo "wine-desktop: $HOLD_DESKTOP is not built" >&2
    return 1
  fi
  "$WINE" "$HOLD_DESKTOP" </dev/null >/dev/null 2>&1 &
}

wine_prefix_recipe() {
  (wine_root_dir; declare -f prepare_wine_prefix _prefix_settings _multi_string) | sha256sum | cut -c1-12
}

# The prefix's settings, as a registry file.
# A virtual desktop of 1024 x 768 for every window.
# Japanese text needs the system's Japanese faces, which a fresh prefix lacks: without them it
# shows as boxes. They get the IPA fonts.
# The faces that daskel01 asks for are not installed either. Left to the font mapper, all three
# would fall back to the same font, and a face name that is wrong would not show: each gets a
# different installed font, none of them the one that a name that is not installed gets.
_prefix_settings() {
  local face font
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1024x768"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  while IFS='|' read -r face font; do
    printf '"%s"="%s"\r\n' "$face" "$font"
  done <<'FACES'
MS UI Gothic|IPAGothic
MS Gothic|IPAGothic
ＭＳ ゴシック|IPAGothic
MS PGothic|IPAPGothic
ＭＳ Ｐゴシック|IPAPGothic
MS Mincho|IPAMincho
ＭＳ 明朝|IPAMincho
HG行書体|IPAPGothic
Fraktur JS|DejaVu Serif
FACES
  # A printer's DC starts with the System font. A printer takes no bitmap font, so Wine gives it
  # the first face that System is linked to: Tahoma, without Japanese, whose missing glyphs print
  # as boxes. On a Japanese Windows the default font prints Japanese: System is linked to
  # IPA Gothic first.
  printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  printf '"System"=hex(7):%s\r\n' "$(_multi_string ipag.ttf)"
}

# _multi_string STRING...: the strings as the bytes of a registry multi-string (hex(7)).
_multi_string() {
  printf '%s\0' "$@" '' | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 |
    tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

# _wine_step WHAT COMMAND...: runs a set-up step quietly; says which one failed, with its output.
_wine_step() {
  local what=$1 log
  shift
  log=$(mktemp)
  if ! "$@" </dev/null >"$log" 2>&1; then
    echo "wine-desktop: $what failed ($*):" >&2
    tail -n 20 "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# stop_wine_desktop [PREFIX_DIR XVFB_PID]: the desktop started last, or the one named (a run
# with several desktops keeps each one's prefix and X server to stop it later).
stop_wine_desktop() {
  local prefix=${1:-${WINEPREFIX:-}} xvfb=${2:-$_xvfb_pid}
  if [ -n "$prefix" ]; then
    WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$WINESERVER" -w 2>/dev/null || true
    # A prefix laid over a kept one (WINE_PREFIX_KEPT) is a mount, here and in the Wine root.
    if mountpoint -q "$prefix"; then
      unmount_in_wine_root "$prefix" || true
      umount "$prefix" || true
    fi
  fi
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  [ "$xvfb" != "$_xvfb_pid" ] || _xvfb_pid=""
}

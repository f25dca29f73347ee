# Sourced by the run and test scripts: a private X server and a fresh Wine prefix with the
# Japanese locale and a 1024x768 virtual desktop, a private HOME whose sound output goes to a
# file, and the means to stop them again.
#   start_wine_desktop PREFIX_DIR   a private X server, then prepare_wine_prefix
#   prepare_wine_prefix PREFIX_DIR  a fresh prefix on $DISPLAY; exports WINEPREFIX and the rest
#   stop_wine_desktop               ends the wineserver and the X server

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

_xvfb_pid=""

start_wine_desktop() {
  start_private_x && prepare_wine_prefix "$1"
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
  local prefix=$1
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX=$prefix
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
  "$WINE" wineboot -u >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  "$WINESERVER" -w
  # One wineserver for the whole run, so each program starts quickly. Its helper processes
  # (services, the desktop) start now, not under a test that would hand them its output pipe.
  "$WINESERVER" -p
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine_desktop() {
  [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k 2>/dev/null || true
  [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -w 2>/dev/null || true
  if [ -n "$_xvfb_pid" ]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
    _xvfb_pid=""
  fi
}

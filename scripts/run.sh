#!/usr/bin/env bash
# The main job: installs what is missing, builds every deliverable and shows the programs.
#   scripts/run.sh            builds, then runs each program on a private X server, takes a
#                             picture of its window once painted and writes build/gallery/index.html
#   scripts/run.sh PROGRAM    builds, then runs PROGRAM on a Wine desktop on $DISPLAY to try it
# The 32-bit deliverables land in dist/x86. This machine runs only 64-bit Wine, so what runs
# here is the x86_64 build of the same sources (build/x64/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
mapfile -t programs < <(scripts/programs.sh)
. scripts/wine-desktop.sh

if [ $# -ge 1 ]; then
  name=$1
  if ! printf '%s\n' "${programs[@]}" | grep -qx "$name"; then
    echo "run: no program '$name'; the programs are: ${programs[*]}" >&2
    exit 2
  fi
  if [ -z "${DISPLAY:-}" ]; then
    echo "run: no DISPLAY to show $name on; 'scripts/run.sh' alone makes the gallery" >&2
    exit 2
  fi
  trap stop_wine_desktop EXIT
  prepare_wine_prefix "$PWD/build/x64/run-prefix" || exit 1
  # The program reads its files (sounds, its log) from the working directory.
  mkdir -p build/x64/run-dir
  cd build/x64/run-dir
  "$WINE" "../bin/$name.exe"
  exit 0
fi

trap stop_wine_desktop EXIT
start_wine_desktop "$PWD/build/x64/gallery-prefix" || exit 1
gallery=$PWD/build/gallery
rm -rf "$gallery"
mkdir -p "$gallery"
{
  echo '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>The programs</title>'
  echo '<style>body{font-family:sans-serif}figure{display:inline-block;margin:1em;vertical-align:top}</style>'
  echo '</head><body><h1>The programs</h1>'
} >"$gallery/index.html"
for name in "${programs[@]}"; do
  if "$WINE" build/x64/bin/snapshot.exe "$name" "Z:$gallery/$name.bmp" </dev/null >/dev/null 2>&1 &&
    convert "$gallery/$name.bmp" "$gallery/$name.png" 2>/dev/null; then
    rm -f "$gallery/$name.bmp"
    echo "<figure><img src=\"$name.png\" alt=\"$name\"><figcaption>$name</figcaption></figure>" >>"$gallery/index.html"
    echo "gallery: $name"
  else
    echo "<figure><figcaption>$name: no window to show</figcaption></figure>" >>"$gallery/index.html"
    echo "gallery: $name showed no window" >&2
  fi
done
echo '</body></html>' >>"$gallery/index.html"
echo "gallery: $gallery/index.html"

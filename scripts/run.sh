#!/usr/bin/env bash
# The main job: installs what is missing, builds every deliverable and shows the programs.
#   scripts/run.sh            builds, then makes the gallery: each program driven through the
#                             states it is there to show, on a private desktop with the servers,
#                             printer and devices of the tests, one captioned picture a state, in
#                             build/gallery/index.html; a headless browser then checks the page
#   scripts/run.sh PROGRAM    builds, then runs PROGRAM on a Wine desktop on $DISPLAY to try it
# The 32-bit deliverables land in dist/x86; they are what runs where the kernel runs 32-bit
# code, else the x86_64 build of the same sources (scripts/arch.sh; TEST_ARCH=x86|x64 forces).
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine's root is mounted once, in a mount namespace of the run's own.
. scripts/wine-root.sh
enter_private_mounts "$PWD/scripts/run.sh" "$@"
# What is missing comes first: the choice of files builds a small probe with the C compiler
# that the set-up installs.
scripts/setup.sh
. scripts/arch.sh
choose_arch || exit 2
echo "run: showing $(arch_line)"
# The desktop's keeper (hold_desktop.exe) comes from the x86_64 build whatever the files shown.
presets=(x86 x64-tests)
[ "$ARCH" = x64 ] || presets+=(x86-tests)

if [ $# -ge 1 ]; then
  use_wine_root
  scripts/build.sh "${presets[@]}" >/dev/null
  prepare_programs_dir
  mapfile -t programs < <(scripts/programs.sh)
  . scripts/wine-desktop.sh
  name=$1
  if ! grep -qx -- "$name" <<<"$(printf '%s\n' "${programs[@]}")"; then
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
  "$WINE" "$PROGRAMS_DIR/$name.exe"
  exit 0
fi

started=$SECONDS
use_wine_root
scripts/build.sh "${presets[@]}" >/dev/null
prepare_programs_dir

# The services keep their files in a folder of the run's own, as in scripts/test.sh.
TEST_RUN_DIR=$(mktemp -d /tmp/miltea-gallery.XXXXXX)
chmod 0755 "$TEST_RUN_DIR"
export TEST_RUN_DIR
. scripts/wine-desktop.sh
cleanups=(stop_wine_desktop "rm -rf '$TEST_RUN_DIR'")
# Services register how to stop them with on_exit; they stop in reverse order.
on_exit() { cleanups=("$1" "${cleanups[@]}"); }
run_cleanups() {
  local c
  for c in "${cleanups[@]}"; do eval "$c" || true; done
  cleanups=()
}
trap run_cleanups EXIT

gallery=$PWD/build/gallery
pictures=$gallery/pictures
rm -rf "$gallery"
mkdir -p "$pictures"
# The page says which files it shows.
arch_line >"$gallery/files.txt"

start_wine_desktop "$PWD/build/x64/gallery-prefix" || { echo "run: the Wine desktop did not start" >&2; exit 1; }
for service in scripts/services.d/*.sh; do
  [ -e "$service" ] || continue
  . "$service"
done

# gallery.exe: one GoogleTest test a program; each writes its pictures and their captions into
# GALLERY_DIR. A sequence that cannot reach a state fails, and the page says where it stopped.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
gallery_status=0
GALLERY_DIR=$(windows_path "$pictures") timeout --kill-after=10 1800 \
  "$WINE" "$PROGRAMS_DIR/gallery.exe" --gtest_output="xml:$(windows_path "$gallery/gallery.xml")" \
  </dev/null 2>&1 | tee "$gallery/gallery.log" || gallery_status=$?
run_cleanups

# Every picture becomes a PNG that a browser shows: a screen copy (.bmp), or a printed page (the
# first page of a .pdf, drawn by poppler, or a .ppm). Sounds (.wav) stay as they are.
to_png() {
  case "$1" in
    *.pdf) pdftoppm -png -r 100 -singlefile "$1" "${1%.*}" ;;
    *) convert "$1[0]" "${1%.*}.png" ;;
  esac
}
convert_status=0
for file in "$pictures"/*; do
  case "$file" in *.png | *.tsv | *.wav) continue ;; esac
  if to_png "$file"; then
    rm -f "$file"
  else
    echo "run: could not turn $file into a PNG" >&2
    convert_status=1
  fi
done

index_status=0
python3 scripts/gallery/index.py "$gallery" || index_status=$?
check_status=0
scripts/gallery/check.sh "$gallery/index.html" || check_status=$?

echo "run: the gallery is $gallery/index.html ($((SECONDS - started)) s); it shows $(arch_line)"
if [ "$gallery_status" -ne 0 ]; then
  echo "run: some sequences stopped short (see $gallery/gallery.log)" >&2
  exit "$gallery_status"
fi
if [ "$index_status" -ne 0 ] || [ "$check_status" -ne 0 ]; then
  echo "run: the gallery's pages are wrong; the 'gallery index' and 'gallery check' lines above say where" >&2
  exit 1
fi
[ "$convert_status" -eq 0 ]

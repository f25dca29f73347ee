#!/usr/bin/env bash
# The gallery's browser check (scripts/gallery/check.sh) passes a page whose pictures all show and
# whose sounds all play, and names each picture that is missing or of one single colour and each
# sound that is missing or silent, and each Japanese letter of the page's own text that the
# browser has no font for; and each link from a caption that leads to no source page, to no
# anchor there, to lines the page does not have or does not highlight, or that has no way back.
set -uo pipefail
check=$(dirname "$0")/../../scripts/gallery/check.sh

site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
convert -size 40x30 xc:white -fill red -draw 'rectangle 5,5 20,20' "$site/drawn.png"
convert -size 40x30 xc:'#336699' "$site/blank.png"
# A picture whose one different pixel is its last.
convert -size 40x30 xc:white -fill black -draw 'point 39,29' "$site/dot.png"
# Waves of a tenth of a second: a tone, and silence.
python3 - "$site" <<'PY'
import struct, sys, wave
for name, sample in (("tone.wav", lambda i: 8000 if i // 25 % 2 else -8000), ("quiet.wav", lambda i: 0)):
    with wave.open(f"{sys.argv[1]}/{name}", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(struct.pack("<h", sample(i)) for i in range(2205)))
PY

# A source page of three lines. #lit highlights lines 2 and 3 while it is the target, and so does
# #lost, which leads back to no picture; #unlit names line 1 and highlights nothing; #beyond
# names lines that are not there.
cat >"$site/code.html" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8">
<style>body:has(:is(#lit, #lost):target) .in-2-3 { background: #fff2a8; }</style></head><body><main id="source">
<div class="line" id="L1"><span id="unlit" data-lines="1-1"><a href="index.html#shown">back</a></span>one</div>
<div class="line in-2-3" id="L2"><span id="lit" data-lines="2-3"><a href="index.html#shown">back</a></span>two</div>
<div class="line in-2-3" id="L3"><span id="beyond" data-lines="3-5"><a href="index.html#shown">back</a></span>
<span id="lost" data-lines="2-3"><a href="index.html#gone">back</a></span>three</div>
</main></body></html>
HTML

failures=0
# The page's own text, put before its pictures.
text=""
# expect NAME STATUS OUTPUT_PATTERN FILES...: a page showing $text and FILES (a .wav in a player,
# a PAGE#ANCHOR as the link of a caption, "nolines" as a caption without one, anything else as a
# picture), and what the check says.
expect() {
  local name=$1 status=$2 pattern=$3 output actual=0
  shift 3
  {
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><main id="gallery">'
    echo "$text"
    for file in "$@"; do
      case "$file" in
        *.wav) echo "<audio controls preload=\"auto\" src=\"$file\"></audio>" ;;
        *.html*) echo "<figure id=\"shown\"><figcaption>a state <a href=\"$file\">its lines</a></figcaption></figure>" ;;
        nolines) echo "<figure><figcaption>a state</figcaption></figure>" ;;
        *) echo "<img src=\"$file\">" ;;
      esac
    done
    echo '</main></body></html>'
  } >"$site/index.html"
  output=$("$check" "$site/index.html" 2>&1) || actual=$?
  if { [ "$status" = pass ] && [ "$actual" -ne 0 ]; } || { [ "$status" = fail ] && [ "$actual" -eq 0 ]; } ||
    ! grep -qxE "$pattern" <<<"$output"; then
    echo "FAILED: $name: expected to $status with a line matching '$pattern'; exit $actual, said:"
    printf '  %s\n' "$output"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

expect "pictures that show" pass 'gallery check: 2 pictures, 0 sounds, 0 faults' drawn.png dot.png
expect "a deleted picture" fail 'missing gone.png' drawn.png gone.png
expect "a blank picture" fail 'blank blank.png' drawn.png blank.png
expect "both faults counted" fail 'gallery check: 3 pictures, 0 sounds, 2 faults' gone.png drawn.png blank.png
expect "a page without pictures" fail 'no pictures on the page'
expect "a sound that plays" pass 'gallery check: 1 pictures, 1 sounds, 0 faults' drawn.png tone.wav
expect "a deleted sound" fail 'missing gone.wav' drawn.png tone.wav gone.wav
expect "a silent sound" fail 'silent quiet.wav' drawn.png quiet.wav
expect "a caption's lines, highlighted" pass 'gallery check: 1 source pages, 1 links from captions' \
  drawn.png code.html#lit
expect "a caption's link to no source page" fail 'missing source page gone.html' drawn.png gone.html#lit
expect "a caption's link to no anchor" fail 'no anchor for code.html#gone' drawn.png code.html#gone
expect "a caption's link to lines the page lacks" fail 'no lines 3-5 for code.html#beyond' \
  drawn.png code.html#beyond
expect "a caption's lines not highlighted" fail 'lines 1-1 not highlighted for code.html#unlit' \
  drawn.png code.html#unlit
expect "lines with no way back" fail "no way back to the index page's picture from code.html#lost" \
  drawn.png code.html#lost
expect "a caption without its lines" fail 'a caption without its lines: a state' drawn.png nolines
# Japanese text: drawn with the machine's Japanese font it passes; where the browser finds only a
# font without Japanese, every letter is named once.
text='<h1>ミルテア</h1><p>テキスト <button>開く</button></p>'
expect "Japanese text with its font" pass 'gallery check: 1 pictures, 0 sounds, 0 faults' drawn.png
cat >"$site/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$site/font-cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$site/fonts.conf expect "Japanese text without a font" fail \
  'no font for 9 Japanese letters: ミルテアキスト開く' drawn.png
text=""
rm "$site/index.html"
output=$("$check" "$site/index.html" 2>&1) && { echo "FAILED: a missing index page passed"; failures=$((failures + 1)); }
echo "gallery check test: $failures failure(s)"
[ "$failures" -eq 0 ]

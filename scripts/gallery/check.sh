#!/usr/bin/env bash
# check.sh INDEX_HTML: loads the gallery's index page from disk in a headless Chromium and fails
# unless every picture on it has loaded and is more than one single colour, every sound has
# loaded in its player and is more than silence, every source page it links to loads, and every
# link from a caption lands on highlighted lines of its page that lead back to the picture.
# Prints the faults.
set -euo pipefail
if [ ! -f "${1:-}" ]; then
  echo "gallery check: no index page ${1:-} to check" >&2
  exit 1
fi
index=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
# The browser: GALLERY_BROWSER, or the chromium on the PATH.
browser=${GALLERY_BROWSER:-$(command -v chromium || true)}
if [ -z "$browser" ]; then
  echo "gallery check: no chromium to check $index with (scripts/setup.sh installs it)" >&2
  exit 2
fi
# A profile of the check's own, removed at the end; file: pages may read each other's pixels
# only with --allow-file-access-from-files. The browser asks nothing of the network, which a
# machine may not reach. Its sandbox refuses to run as root: only there is it turned off.
options=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --disable-quic --allow-file-access-from-files)
[ "$(id -u)" -ne 0 ] || options+=(--no-sandbox)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
page=$(timeout 120 "$browser" "${options[@]}" --user-data-dir="$profile" \
  --dump-dom "file://$here/check.html?index=file://$index" 2>/dev/null) || true
# Read from a string, not a pipe: a reader that stops early would end the writer with SIGPIPE,
# which pipefail takes for a failure.
verdict=$(awk '/<pre id="verdict">/ { on = 1 } on { print } on && /<\/pre>/ { exit }' <<<"$page" |
  sed -e 's/.*<pre id="verdict">//' -e 's/<\/pre>.*//' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g')
if [ -z "$verdict" ]; then
  echo "gallery check: the browser gave no verdict on $index" >&2
  exit 1
fi
printf '%s\n' "$verdict"
[[ ${verdict##*$'\n'} == *' sounds, 0 faults' ]]

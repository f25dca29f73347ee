# vemblo02: its two controls are created at run time, not from a template.
check "vemblo02.exe has no dialog template" \
  bash -c '! grep -q " DIALOG" <<<"$1"' _ "$resources"
for function in CreateWindowExW SetFocus GetWindowTextW SetWindowTextW; do
  check "vemblo02.exe imports $function" grep -qw "$function" <<<"$headers"
done

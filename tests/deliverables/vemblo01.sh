# vemblo01: the controls dialog, opened modally, and what reads and sets its controls.
for function in DialogBoxParamW GetDlgItemInt SetScrollRange SetScrollPos wsprintfW; do
  check "vemblo01.exe imports $function" grep -qw "$function" <<<"$headers"
done

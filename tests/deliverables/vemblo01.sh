# vemblo01: its menu and the controls dialog in the 32-bit build, opened modally.
check "vemblo01.exe has the menu MYMENU" grep -qx '"MYMENU" MENU' <<<"$resources"
check "vemblo01.exe has the dialog MYDLG, 195 x 114" \
  grep -qx '"MYDLG" DIALOGEX 0, 0, 195, 114' <<<"$resources"
check "vemblo01.exe's dialog has the style 0x80c800c0" \
  grep -qx 'STYLE 0x80c800c0' <<<"$(awk '/^"MYDLG" DIALOGEX/,/^END$/' <<<"$resources")"
check "vemblo01.exe's dialog has its thirteen controls" \
  test "$(awk '/^"MYDLG" DIALOGEX/,/^END$/' <<<"$resources" | grep -c '^  CONTROL ')" = 13
for function in DialogBoxParamW GetDlgItemInt SetScrollRange SetScrollPos wsprintfW; do
  check "vemblo01.exe imports $function" grep -qw "$function" <<<"$headers"
done

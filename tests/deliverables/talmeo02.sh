# talmeo02: its menu, modeless dialog and accelerator table in the 32-bit build, and the loop
# that serves the dialog before the accelerators.
check "talmeo02.exe has the menu MYMENU" grep -qx '"MYMENU" MENU' <<<"$resources"
check "talmeo02.exe has the dialog MYDLG, 182 x 63" \
  grep -qx '"MYDLG" DIALOGEX 0, 0, 182, 63' <<<"$resources"
check "talmeo02.exe's dialog has the style 0x80c800c8 (not visible)" \
  grep -qx 'STYLE 0x80c800c8' <<<"$(awk '/^"MYDLG" DIALOGEX/,/^END$/' <<<"$resources")"
check "talmeo02.exe's accelerators are F5 for 102 and F6 for 103" \
  test "$(awk '/^"MYACCEL" ACCELERATORS$/,/^END$/' <<<"$resources" | grep '^  ')" \
  = "$(printf '  116, 102, VIRTKEY\n  117, 103, VIRTKEY')"
for function in CreateDialogParamW IsDialogMessageW TranslateAcceleratorW LoadAcceleratorsW \
  EnableMenuItem; do
  check "talmeo02.exe imports $function" grep -qw "$function" <<<"$headers"
done

# talmeo02: the modeless dialog, the loop that serves it before the accelerators, and the menu
# item it grays.
for function in CreateDialogParamW IsDialogMessageW TranslateAcceleratorW LoadAcceleratorsW \
  EnableMenuItem; do
  check "talmeo02.exe imports $function" grep -qw "$function" <<<"$headers"
done

# cuzzet01: prints through the common print dialog and the spooler (its menu "MYMENU" is checked
# by cuzzet01_test.cpp). The dialog's library is loaded when printing is chosen: comdlg32.dll is
# not in the import table, its name (UTF-16) and PrintDlgW's are in the file for the run-time
# binding.
for f in StartDocW StartPage EndPage EndDoc DeleteDC GetTextMetricsW TextOutW SetTextColor \
  GlobalFree LoadLibraryW GetProcAddress FreeLibrary; do
  check "cuzzet01.exe imports $f" grep -qE "[[:space:]]$f\$" <<<"$headers"
done
check "cuzzet01.exe does not import from COMDLG32" test -z "$(grep -i 'DLL Name: comdlg32' <<<"$headers")"
check "cuzzet01.exe loads comdlg32.dll by name" grep -qx 'comdlg32.dll' <("$STRINGS" -a -el "$exe")
check "cuzzet01.exe looks up PrintDlgW by name" grep -qx 'PrintDlgW' <("$STRINGS" -a "$exe")

# cuzzet01: prints through the common print dialog and the spooler; its menu "MYMENU". The
# dialog's library is loaded when printing is chosen: comdlg32.dll is not in the import table,
# its name (UTF-16) and PrintDlgW's are in the file for the run-time binding.
for f in StartDocW StartPage EndPage EndDoc DeleteDC GetTextMetricsW TextOutW SetTextColor \
  GlobalFree LoadLibraryW GetProcAddress FreeLibrary; do
  check "cuzzet01.exe imports $f" grep -qE "[[:space:]]$f\$" <<<"$headers"
done
check "cuzzet01.exe does not import from COMDLG32" test -z "$(grep -i 'DLL Name: comdlg32' <<<"$headers")"
check "cuzzet01.exe loads comdlg32.dll by name" grep -qx 'comdlg32.dll' <("$STRINGS" -a -el "$exe")
check "cuzzet01.exe looks up PrintDlgW by name" grep -qx 'PrintDlgW' <("$STRINGS" -a "$exe")
cuzzet01_menu=$(awk '/^"MYMENU" MENU$/ {f = 1} f {print} f && /^END/ {exit}' <<<"$resources")
check "cuzzet01.exe has the menu MYMENU with ファイル(&F)" \
  grep -qF 'POPUP L"\x30d5\x30a1\x30a4\x30eb(&F)"' <<<"$cuzzet01_menu"
check "cuzzet01.exe: 印刷(&P) is 103" grep -qF 'MENUITEM L"\x5370\x5237(&P)", 103' <<<"$cuzzet01_menu"
check "cuzzet01.exe: a separator after it" grep -qF 'MENUITEM SEPARATOR' <<<"$cuzzet01_menu"
check "cuzzet01.exe: 終了(&X) is 102" grep -qF 'MENUITEM L"\x7d42\x4e86(&X)", 102' <<<"$cuzzet01_menu"

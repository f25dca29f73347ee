# cuzzet01: prints through the common print dialog and the spooler; its menu "MYMENU".
for f in PrintDlgW StartDocW StartPage EndPage EndDoc DeleteDC GetTextMetricsW TextOutW \
  SetTextColor GlobalFree; do
  check "cuzzet01.exe imports $f" grep -qE "[[:space:]]$f\$" <<<"$headers"
done
check "cuzzet01.exe imports from COMDLG32" grep -qi 'DLL Name: comdlg32.dll' <<<"$headers"
cuzzet01_menu=$(awk '/^"MYMENU" MENU$/ {f = 1} f {print} f && /^END/ {exit}' <<<"$resources")
check "cuzzet01.exe has the menu MYMENU with ファイル(&F)" \
  grep -qF 'POPUP L"\x30d5\x30a1\x30a4\x30eb(&F)"' <<<"$cuzzet01_menu"
check "cuzzet01.exe: 印刷(&P) is 103" grep -qF 'MENUITEM L"\x5370\x5237(&P)", 103' <<<"$cuzzet01_menu"
check "cuzzet01.exe: a separator after it" grep -qF 'MENUITEM SEPARATOR' <<<"$cuzzet01_menu"
check "cuzzet01.exe: 終了(&X) is 102" grep -qF 'MENUITEM L"\x7d42\x4e86(&X)", 102' <<<"$cuzzet01_menu"

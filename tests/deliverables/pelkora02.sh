# pelkora02: Winsock and the multimedia library (the sound) in its import table; the common
# controls (the up-down control) loaded from the system directory for the settings dialog only;
# and its two dialog templates as the program defines them.
# Styles: MAINDLG 0x80c808c0 = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
# DS_SETFONT; MYDLG 0x80c008c0 is the same without WS_SYSMENU. Edits 0x50810080 = WS_CHILD |
# WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL (+0x20 ES_PASSWORD, +0x800 ES_READONLY);
# the up-down control 0x50000016 = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT.
for dll in WS2_32.dll WINMM.dll; do
  check "pelkora02.exe imports $dll" grep -qi "DLL Name: $dll" <<<"$headers"
done
check "pelkora02.exe does not import from COMCTL32" test -z "$(grep -i 'DLL Name: comctl32' <<<"$headers")"
for function in GetSystemDirectoryA LoadLibraryA GetProcAddress; do
  check "pelkora02.exe imports $function" grep -qE "[[:space:]]$function\$" <<<"$headers"
done
check "pelkora02.exe loads comctl32.dll by its path in the system directory" \
  grep -qxF '\comctl32.dll' <("$STRINGS" -a "$exe")
check "pelkora02.exe looks up InitCommonControlsEx by name" \
  grep -qx 'InitCommonControlsEx' <("$STRINGS" -a "$exe")
check "pelkora02.exe has the dialog MAINDLG" diff <(resource DIALOGEX '"MAINDLG"') - <<'RC'
"MAINDLG" DIALOGEX 0, 0, 147, 92
STYLE 0x80c808c0
CAPTION L"\x30e1\x30fc\x30eb\x30c1\x30a7\x30c3\x30ab\x30fc"
FONT 9, L"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af", 400, 0, 128
BEGIN
  CONTROL L"\x30b9\x30bf\x30fc\x30c8", 1005, "BUTTON", 0x50010000, 7, 7, 63, 25
  CONTROL L"\x30aa\x30d7\x30b7\x30e7\x30f3", 1006, "BUTTON", 0x50010000, 75, 7, 63, 25
  CONTROL L"\x7d42\x4e86", 1, "BUTTON", 0x50010001, 75, 38, 63, 25
  CONTROL "", 1010, "EDIT", 0x50810880, 7, 65, 133, 20
  CONTROL L"\x30c1\x30a7\x30c3\x30af\x4e2d\x6b62", 1011, "BUTTON", 0x50010000, 7, 38, 63, 25
END
RC
check "pelkora02.exe has the dialog MYDLG" diff <(resource DIALOGEX '"MYDLG"') - <<'RC'
"MYDLG" DIALOGEX 0, 0, 160, 122
STYLE 0x80c008c0
CAPTION L"\x8a2d\x5b9a"
FONT 12, L"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af", 400, 0, 128
BEGIN
  CONTROL "", 1001, "EDIT", 0x50810080, 81, 7, 72, 12
  CONTROL "", 1002, "EDIT", 0x50810080, 81, 25, 72, 12
  CONTROL "", 1003, "EDIT", 0x508100a0, 81, 43, 72, 12
  CONTROL "", 1004, "EDIT", 0x50810080, 81, 61, 72, 12
  CONTROL "", 1007, "EDIT", 0x50810080, 81, 82, 46, 12
  CONTROL "", 1008, "MSCTLS_UPDOWN32", 0x50000016, 120, 82, 8, 9
  CONTROL "OK", 1, "BUTTON", 0x50010001, 7, 101, 50, 14
  CONTROL L"\x30ad\x30e3\x30f3\x30bb\x30eb", 2, "BUTTON", 0x50010000, 103, 101, 50, 14
  CONTROL L"POP3\x30b5\x30fc\x30d0\x30fc", -1, "STATIC", 0x50020000, 7, 7, 49, 8
  CONTROL L"\x30e6\x30fc\x30b6\x30fcID", -1, "STATIC", 0x50020000, 7, 26, 51, 8
  CONTROL L"\x30d1\x30b9\x30ef\x30fc\x30c9", -1, "STATIC", 0x50020000, 7, 45, 49, 8
  CONTROL L"\x30dd\x30fc\x30c8", -1, "STATIC", 0x50020000, 7, 64, 48, 8
  CONTROL L"\x30c1\x30a7\x30c3\x30af\x9593\x9694(\x5206)", -1, "STATIC", 0x50020000, 7, 82, 68, 8
END
RC

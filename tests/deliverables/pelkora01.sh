# pelkora01: Winsock and its settings dialog as the program defines them (its menu is checked
# by the tests of tests/network).
# MYDLG 0x80c808c0 = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
# edits 0x50810080 = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL (+0x20
# ES_PASSWORD).
check "pelkora01.exe imports WS2_32.dll" grep -qi "DLL Name: WS2_32.dll" <<<"$headers"
check "pelkora01.exe has the dialog MYDLG" diff <(resource DIALOGEX '"MYDLG"') - <<'RC'
"MYDLG" DIALOGEX 0, 0, 151, 103
STYLE 0x80c808c0
CAPTION L"\x8a2d\x5b9a"
FONT 12, L"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af", 400, 0, 128
BEGIN
  CONTROL "", 1001, "EDIT", 0x50810080, 73, 7, 72, 12
  CONTROL "", 1002, "EDIT", 0x50810080, 73, 26, 72, 12
  CONTROL "", 1003, "EDIT", 0x508100a0, 73, 45, 72, 12
  CONTROL "", 1004, "EDIT", 0x50810080, 73, 64, 72, 12
  CONTROL "OK", 1, "BUTTON", 0x50010001, 7, 82, 50, 14
  CONTROL L"\x30ad\x30e3\x30f3\x30bb\x30eb", 2, "BUTTON", 0x50010000, 94, 82, 50, 14
  CONTROL L"POP3\x30b5\x30fc\x30d0", -1, "STATIC", 0x50020000, 7, 7, 46, 8
  CONTROL L"\x30e6\x30fc\x30b6\x30fcID", -1, "STATIC", 0x50020000, 7, 26, 54, 8
  CONTROL L"\x30d1\x30b9\x30ef\x30fc\x30c9", -1, "STATIC", 0x50020000, 7, 45, 56, 8
  CONTROL L"\x30dd\x30fc\x30c8", -1, "STATIC", 0x50020000, 7, 64, 46, 8
END
RC

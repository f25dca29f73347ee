# quillom: the dialog "MYSTARTUP" and the calls that show the report (its menu is checked by
# the tests of tests/network).
. "$src/tests/deliverables/windres_text.sh"

number=$(styles WS_CHILD WS_VISIBLE WS_BORDER WS_TABSTOP ES_AUTOHSCROLL ES_NUMBER)
label=$(styles WS_CHILD WS_VISIBLE WS_GROUP SS_LEFT)
expected_mystartup=$(cat <<DLG
"MYSTARTUP" DIALOGEX 0, 0, 186, 56
STYLE $(styles WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT)
CAPTION "WSAStartup"
FONT 9, $(rc_string "ＭＳ ゴシック"), 400, 0, 128
BEGIN
  CONTROL "", 1001, "EDIT", $number, 98, 7, 21, 16
  CONTROL "", 1002, "EDIT", $number, 140, 7, 21, 16
  CONTROL "OK", 1, "BUTTON", $(styles WS_CHILD WS_VISIBLE WS_TABSTOP BS_DEFPUSHBUTTON), 7, 31, 56, 18
  CONTROL $(rc_string "キャンセル"), 2, "BUTTON", $(styles WS_CHILD WS_VISIBLE WS_TABSTOP BS_PUSHBUTTON), 123, 31, 56, 18
  CONTROL $(rc_string "要求するバージョン"), -1, "STATIC", $label, 7, 7, 82, 13
  CONTROL ".", -1, "STATIC", $label, 123, 14, 8, 8
END
DLG
)
check "quillom.exe: has the dialog MYSTARTUP as designed" test "$(resource DIALOGEX '"MYSTARTUP"')" = "$expected_mystartup"
check "quillom.exe: the ANSI window, dialog and text calls" imports DialogBoxParamA MessageBoxA DefWindowProcA TextOutA
check "quillom.exe: Winsock started and released" imports WSAStartup WSACleanup

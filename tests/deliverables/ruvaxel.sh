# ruvaxel: the dialog "MYDLG" control by control, and the calls it makes to set the clock.
. "$src/tests/deliverables/windres_text.sh"

edit=$(styles WS_CHILD WS_VISIBLE WS_BORDER WS_TABSTOP ES_AUTOHSCROLL)
label=$(styles WS_CHILD WS_VISIBLE WS_GROUP SS_LEFT)
expected_mydlg=$(cat <<DLG
"MYDLG" DIALOGEX 0, 0, 200, 127
STYLE $(styles WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_CENTER DS_SETFONT)
CAPTION $(rc_string "ミルテア時刻合わせ")
FONT 9, $(rc_string "ＭＳ ゴシック"), 400, 0, 128
BEGIN
  CONTROL "", 1001, "EDIT", $edit, 81, 7, 112, 12
  CONTROL "", 1002, "EDIT", $edit, 81, 32, 112, 12
  CONTROL "", 1003, "EDIT", $(styles WS_CHILD WS_VISIBLE WS_BORDER WS_TABSTOP ES_AUTOHSCROLL ES_NUMBER), 81, 57, 112, 12
  CONTROL $(rc_string "時刻を合わせる"), 1, "BUTTON", $(styles WS_CHILD WS_VISIBLE WS_TABSTOP BS_DEFPUSHBUTTON), 7, 106, 80, 14
  CONTROL $(rc_string "終了"), 2, "BUTTON", $(styles WS_CHILD WS_VISIBLE WS_TABSTOP BS_PUSHBUTTON), 143, 106, 50, 14
  CONTROL $(rc_string "サーバ"), -1, "STATIC", $label, 7, 7, 40, 9
  CONTROL $(rc_string "受信ポート"), -1, "STATIC", $label, 7, 57, 40, 12
  CONTROL $(rc_string "サーバポート"), -1, "STATIC", $label, 7, 31, 56, 13
  CONTROL $(rc_string "スタティック"), 1004, "STATIC", $(styles WS_CHILD WS_VISIBLE WS_GROUP SS_LEFT SS_SUNKEN), 81, 82, 112, 11
  CONTROL $(rc_string "パソコンの時刻"), -1, "STATIC", $label, 7, 83, 62, 12
END
DLG
)
check "ruvaxel.exe: has the dialog MYDLG as designed" test "$(resource DIALOGEX '"MYDLG"')" = "$expected_mydlg"
check "ruvaxel.exe: the ANSI dialog and message box calls" imports DialogBoxParamA MessageBoxA GetDlgItemTextA SetWindowTextA
check "ruvaxel.exe: Winsock and the clock" imports WSAStartup bind sendto recvfrom SetSystemTime GetLocalTime

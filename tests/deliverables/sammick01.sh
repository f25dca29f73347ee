# sammick01: the pop-up menu "MYPOPUP" under its never-shown entry.
sammick01_menu='"MYPOPUP" MENU
BEGIN
  POPUP L"\x30c0\x30df\x30fc\x3067\x3059"
  BEGIN
    MENUITEM L"\x30dd\x30c3\x30d7\x30a2\x30c3\x30d71", 102
    MENUITEM L"\x30dd\x30c3\x30d7\x30a2\x30c3\x30d72", 103
    MENUITEM SEPARATOR
    MENUITEM L"\x7d42\x4e86", 101
  END
END'
check "sammick01.exe has the menu MYPOPUP" \
  test "$(awk '/^"MYPOPUP" MENU$/,/^END$/' <<<"$resources")" = "$sammick01_menu"
check "sammick01.exe tracks a pop-up menu" grep -q 'TrackPopupMenu' <<<"$headers"

# lobbrin01: the icon "MYICON" (32 x 32 in 16 and in 256 colours), its two pop-up menus and the
# notification-area call.
lobbrin01_menus='"MYMENU" MENU
BEGIN
  POPUP L"\x30c0\x30df\x30fc\x3067\x3059"
  BEGIN
    MENUITEM L"\x30bf\x30b9\x30af\x30c8\x30ec\x30a4\x306b\x5165\x308c\x308b(&R)", 101
    MENUITEM L"\x7d42\x4e86(&X)", 102
  END
END
"MYTRAY" MENU
BEGIN
  POPUP L"\x30c0\x30df\x30fc\x3067\x3059"
  BEGIN
    MENUITEM L"\x30bf\x30b9\x30af\x30c8\x30ec\x30a4\x3088\x308a\x51fa\x3059(&O)", 103
    MENUITEM L"\x7d42\x4e86(&X)", 102
  END
END'
check "lobbrin01.exe has the menus MYMENU and MYTRAY" \
  test "$(awk '/^"MY(MENU|TRAY)" MENU$/,/^END$/' <<<"$resources")" = "$lobbrin01_menus"
lobbrin01_icon=$(awk '/^"MYICON" 14 /,/^END$/' <<<"$resources")
check "lobbrin01.exe has the icon MYICON with two images" grep -q 'Has 2 elements' <<<"$lobbrin01_icon"
check "lobbrin01.exe: MYICON has a 32 x 32 image of 16 colours" \
  grep -qF '"\040\040\020\000", 1, 4,' <<<"$lobbrin01_icon"
check "lobbrin01.exe: MYICON has a 32 x 32 image of 256 colours" \
  grep -qF '"\040\040\000\000", 1, 8,' <<<"$lobbrin01_icon"
check "lobbrin01.exe uses the notification area" grep -q 'Shell_NotifyIconW' <<<"$headers"

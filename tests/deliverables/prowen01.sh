# prowen01: the class menu "MYMENU", a drop-down and a command item on the bar.
prowen01_menu='"MYMENU" MENU
BEGIN
  POPUP L"\x30d5\x30a1\x30a4\x30eb(&F)"
  BEGIN
    MENUITEM L"\x7d42\x4e86(&X)", 101
  END
  MENUITEM L"\x30d8\x30eb\x30d7(&H)", 102
END'
check "prowen01.exe has the menu MYMENU" \
  test "$(awk '/^"MYMENU" MENU$/,/^END$/' <<<"$resources")" = "$prowen01_menu"

# prowen02: the menu "MYMENU" with shortcut texts and the accelerator table "MYACCEL".
prowen02_menu='"MYMENU" MENU
BEGIN
  POPUP L"\x30d5\x30a1\x30a4\x30eb(&F)"
  BEGIN
    MENUITEM L"\x7d42\x4e86(&X)", 101
  END
  POPUP L"\x30aa\x30d7\x30b7\x30e7\x30f3(&O)"
  BEGIN
    MENUITEM L"\x30aa\x30d7\x30b7\x30e7\x30f3(&1)\tShift + Ctrl + 1", 103
    MENUITEM L"\x30aa\x30d7\x30b7\x30e7\x30f3(&2)\tShift + Ctrl + 2", 104
  END
  POPUP L"\x30d8\x30eb\x30d7(&H)"
  BEGIN
    MENUITEM "About(&A)\tCtrl+A", 102
  END
END'
# windres prints the keys and modifiers of each entry, in order (not the NOINVERT bit).
prowen02_accel='"MYACCEL" ACCELERATORS
BEGIN
  65, 102, VIRTKEY, CONTROL
  49, 103, VIRTKEY, SHIFT, CONTROL
  50, 104, VIRTKEY, SHIFT, CONTROL
END'
check "prowen02.exe has the menu MYMENU" \
  test "$(awk '/^"MYMENU" MENU$/,/^END$/' <<<"$resources")" = "$prowen02_menu"
check "prowen02.exe has the accelerator table MYACCEL" \
  test "$(awk '/^"MYACCEL" ACCELERATORS$/,/^END$/' <<<"$resources")" = "$prowen02_accel"
check "prowen02.exe translates accelerators" grep -q 'TranslateAcceleratorW' <<<"$headers"

# melviolib.dll, the library that melvio01 is linked against and melvio02 loads: a 32-bit DLL
# for the GUI subsystem with its import library beside it, one export MyTextOut by name at
# ordinal 1 (base 1), and the asInvoker manifest as resource 2 as its only resource. Sourced by
# melvio01.sh with the variables and functions of check.sh.
check_melviolib() {
  local lib=$dist/melviolib.dll
  check "melviolib.dll is in $dist" test -f "$lib"
  [ -f "$lib" ] || return
  check "the import library of melviolib.dll is in $dist" \
    test -f "$dist/libmelviolib.dll.a" -o -f "$dist/melviolib.lib"
  local headers resources exports
  headers=$("$OBJDUMP" -p "$lib")
  resources=$("$WINDRES" -i "$lib" -O rc 2>/dev/null)
  exports=$(sed -n '/^The Export Tables/,/^PE File Base/p' <<<"$headers")
  check "melviolib.dll is PE32 for i386" grep -q 'file format pei-i386' <<<"$headers"
  check "melviolib.dll is a DLL" grep -qx $'\tDLL' <<<"$headers"
  check "melviolib.dll has the Windows GUI subsystem, as its programs have" \
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers"
  check "melviolib.dll names itself melviolib.dll" \
    grep -qE '^Name[[:space:]]+[0-9a-f]+ melviolib\.dll$' <<<"$exports"
  check "melviolib.dll numbers its exports from 1" grep -qE '^Ordinal Base[[:space:]]+1$' <<<"$exports"
  check "melviolib.dll exports one function" \
    test "$(grep -cE '^\s+\[ *[0-9]+\] \+base\[' <<<"$exports")" -eq 1
  check "melviolib.dll exports it at ordinal 1" grep -qE '^\s+\[ +0\] \+base\[ +1\]' <<<"$exports"
  check "melviolib.dll exports one name, MyTextOut" \
    test "$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$exports" |
      grep -E '^\s+\[' | sed -E 's/^\s+\[ *0\] //')" = MyTextOut
  check "melviolib.dll embeds the asInvoker manifest as resource 2" asks_as_invoker "$(resource 24 2)"
  check "melviolib.dll has no other resource" \
    test "$(grep -cE '^[0-9A-Za-z_"]+ [0-9A-Za-z_]+ ' <<<"$resources")" -eq 1
}
check_melviolib

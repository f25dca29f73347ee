# melvio01 is linked against melviolib.dll: its import table names the library and MyTextOut,
# imported by name. The library itself is shipped for melvio01, so its checks run from here.
melvio01_imports=$(sed -n '/DLL Name: melviolib\.dll/,/^$/p' <<<"$headers")
check "melvio01.exe imports from melviolib.dll" test -n "$melvio01_imports"
check "melvio01.exe imports MyTextOut, by name, and nothing else from it" \
  test "$(grep -E '^\s+[0-9a-f]+\s+[0-9]+\s+\S' <<<"$melvio01_imports" | awk '{print $3}')" = MyTextOut

. "$src/tests/deliverables/melviolib.sh"

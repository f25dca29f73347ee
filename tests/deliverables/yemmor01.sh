# yemmor01: plays its wave through WINMM.
check "yemmor01.exe imports from WINMM" grep -qi 'DLL Name: winmm.dll' <<<"$headers"
check "yemmor01.exe imports PlaySoundW" grep -qE '[[:space:]]PlaySoundW$' <<<"$headers"

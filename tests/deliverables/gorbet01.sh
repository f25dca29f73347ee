# gorbet01: the status bar comes from the common-controls library.
check "gorbet01.exe imports InitCommonControlsEx" grep -q 'InitCommonControlsEx' <<<"$headers"
check "gorbet01.exe imports COMCTL32.DLL" grep -qi 'DLL Name: comctl32.dll' <<<"$headers"

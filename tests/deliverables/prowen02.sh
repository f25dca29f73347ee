# prowen02: the loop that translates its accelerators.
check "prowen02.exe translates accelerators" grep -q 'TranslateAcceleratorW' <<<"$headers"

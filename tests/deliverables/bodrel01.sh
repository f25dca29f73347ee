# bodrel01: drives the CD through the media control interface of WINMM.
check "bodrel01.exe imports from WINMM" grep -qi 'DLL Name: winmm.dll' <<<"$headers"
for f in mciSendCommandW mciGetErrorStringW; do
  check "bodrel01.exe imports $f" grep -qE "[[:space:]]$f\$" <<<"$headers"
done

# hovask01 carries its picture "MYBMP": a BITMAPINFOHEADER of 40 bytes, 36 x 36 pixels, one plane
# of 24 bits, BI_RGB.
check "hovask01.exe has MYBMP, 36 x 36 at 24 bits, uncompressed" \
  grep -Eq '^ *0x28L *, 0x24L *, 0x24L *, 0x180001L *, 0x0L *,' <<<"$(resource 2 '"MYBMP"')"

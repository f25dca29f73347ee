# Sourced by the checks of programs whose resources hold Japanese text: the means to write the
# expected resources readably and compare them with what windres prints back.

# Style bits, as the resource scripts name them.
WS_POPUP=0x80000000 WS_CHILD=0x40000000 WS_VISIBLE=0x10000000 WS_CAPTION=0x00C00000
WS_BORDER=0x00800000 WS_SYSMENU=0x00080000 WS_GROUP=0x00020000 WS_TABSTOP=0x00010000
DS_MODALFRAME=0x80 DS_SETFONT=0x40 DS_CENTER=0x800
ES_AUTOHSCROLL=0x80 ES_NUMBER=0x2000 BS_PUSHBUTTON=0 BS_DEFPUSHBUTTON=1 SS_LEFT=0 SS_SUNKEN=0x1000

# styles NAME...: the bits ORed together, as windres prints them (0x50810080).
styles() {
  local bits=0 name
  for name in "$@"; do bits=$((bits | ${!name})); done
  printf '0x%x' "$bits"
}

# rc_string TEXT: TEXT as windres prints a resource string: "..." when it is ASCII, otherwise
# L"..." with every character beyond ASCII as \xNNNN.
rc_string() {
  local code out="" wide=""
  for code in $(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx2 --endian=big); do
    if [ $((16#$code)) -lt 128 ]; then
      out+=$(printf "\\x${code:2}")
    else
      out+="\\x$code"
      wide=L
    fi
  done
  printf '%s"%s"' "$wide" "$out"
}

# imports NAME...: every name is imported by the program (objdump's import table in $headers).
imports() {
  local name
  for name in "$@"; do
    grep -qE "^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+$name\$" <<<"$headers" || return 1
  done
}

# rc_block HEADER: the resource in $resources whose first line is exactly HEADER, down to its
# closing END.
rc_block() {
  awk -v head="$1" '$0 == head {f = 1} f {print} f && /^END$/ {exit}' <<<"$resources"
}

# tulvar04 draws a rounded rectangle and text with the DC's text colour and background mode.
for function in CreatePen CreateSolidBrush RoundRect SetTextColor SetBkMode DrawTextW DeleteObject; do
  check "tulvar04.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

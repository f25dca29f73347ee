# tulvar02 makes, selects and deletes its pens and draws lines with them.
for function in CreatePen SelectObject MoveToEx LineTo DeleteObject; do
  check "tulvar02.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

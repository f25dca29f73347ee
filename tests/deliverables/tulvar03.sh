# tulvar03 fills its squares with solid, hatch and stock brushes.
for function in CreatePen CreateSolidBrush CreateHatchBrush GetStockObject SelectObject Rectangle DeleteObject; do
  check "tulvar03.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

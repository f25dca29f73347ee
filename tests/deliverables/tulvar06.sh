# tulvar06 draws an ellipse and a pie, and their construction with a dotted pen.
for function in Ellipse Pie CreatePen GetStockObject Rectangle MoveToEx LineTo DeleteObject; do
  check "tulvar06.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

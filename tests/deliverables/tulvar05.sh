# tulvar05 fills polygons from point arrays.
for function in CreateSolidBrush Polygon PolyPolygon DeleteObject; do
  check "tulvar05.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

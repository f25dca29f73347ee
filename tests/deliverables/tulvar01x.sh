# tulvar01x sets its dots one by one with SetPixelV and seeds the C library's generator.
for function in SetPixelV srand rand time; do
  check "tulvar01x.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function$" <<<"$headers"
done

# melvio02 binds melviolib.dll at run time: its import table does not name the library, it loads
# it only from its own and the system directory, and its manifest adds the common controls.
check "melvio02.exe does not import from melviolib.dll" test -z "$(grep -i 'DLL Name: melviolib' <<<"$headers")"
for function in LoadLibraryExW GetProcAddress FreeLibrary; do
  check "melvio02.exe imports $function" grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$function\$" <<<"$headers"
done

# The manifest's text: windres prints it as quoted pieces, split at any point.
melvio02_manifest=$(resource 24 1 | sed -n 's/^ *"\(.*\)"$/\1/p' | tr -d '\n' |
  sed -e 's/""/"/g' -e 's/\\n/\n/g')
melvio02_assembly=$(grep '<assemblyIdentity' <<<"$melvio02_manifest")
for attribute in 'type="win32"' 'name="Microsoft.Windows.Common-Controls"' 'version="6.0.0.0"' \
  'processorArchitecture="*"' 'publicKeyToken="6595b64144ccf1df"' 'language="*"'; do
  check "melvio02.exe's manifest depends on the common controls with $attribute" \
    grep -qF " $attribute" <<<"$melvio02_assembly"
done
check "melvio02.exe's manifest still asks for asInvoker" \
  grep -q 'requestedExecutionLevel level="asInvoker" uiAccess="false"' <<<"$melvio02_manifest"

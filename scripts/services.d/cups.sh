# Sourced by scripts/test.sh: a private CUPS server whose default printer "PDF" is a cups-pdf
# queue, so that a program's print job ends up as a PDF file that a test can read.
# Everything lives in $TEST_RUN_DIR/cups: the server's configuration, spool, logs and the PDFs.
# Clients reach it through its own socket (no network port, nothing of the machine's CUPS).
#   exports CUPS_SERVER   the server's socket, read by libcups in Wine and in lpadmin
#           PRINT_PDF_DIR the folder where each job's PDF lands (a Windows path for the tests)

# The server runs cups-pdf and binds its configuration in a mount namespace: both need root.
if [ "$(id -u)" -ne 0 ]; then
  echo "cups: not started (it needs root); the printing tests will find no printer" >&2
  return 0
fi

_cups_dir=$TEST_RUN_DIR/cups
rm -rf "$_cups_dir"
mkdir -p "$_cups_dir"/{etc/ppd,spool/tmp,cache,state,log,pdf,pdf-spool}
# cupsd runs its filters as lp: they must reach the spool, and the backend's spool is its own.
chgrp lp "$_cups_dir"/spool "$_cups_dir"/spool/tmp "$_cups_dir"/cache
chmod 0710 "$_cups_dir"/spool
chmod 01770 "$_cups_dir"/spool/tmp
chmod 0770 "$_cups_dir"/cache

cat >"$_cups_dir/cups-files.conf" <<EOF
ServerRoot $_cups_dir/etc
RequestRoot $_cups_dir/spool
TempDir $_cups_dir/spool/tmp
CacheDir $_cups_dir/cache
StateDir $_cups_dir/state
AccessLog $_cups_dir/log/access_log
ErrorLog $_cups_dir/log/error_log
PageLog $_cups_dir/log/page_log
SystemGroup root
EOF
cat >"$_cups_dir/cupsd.conf" <<EOF
Listen $_cups_dir/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow localhost
</Location>
EOF

# Each PDF also gets a picture of its first page beside it (NAME.ppm, 300 dpi, without smoothing:
# a printed line of the default font is a few dots high, and smoothed at a lower resolution its
# strokes come out as pale edges rather than the colour printed), which the tests
# read without a PDF renderer of their own. The picture appears whole, after the PDF is complete.
printf '%s\n' '#!/bin/sh' \
  'pdftoppm -r 300 -aa no -aaVector no -singlefile "$1" "$1.tmp" && mv "$1.tmp.ppm" "${1%.pdf}.ppm"' \
  >"$_cups_dir/pdf-to-ppm"
chmod 0755 "$_cups_dir/pdf-to-ppm"

# cups-pdf reads only /etc/cups/cups-pdf.conf. The server runs in a mount namespace of its own
# where that file is this run's copy, which sends the PDFs to $TEST_RUN_DIR/cups/pdf.
cat >"$_cups_dir/cups-pdf.conf" <<EOF
Out $_cups_dir/pdf
Spool $_cups_dir/pdf-spool
Log $_cups_dir/log
AnonDirName $_cups_dir/pdf
Grp root
PostProcessing $_cups_dir/pdf-to-ppm
EOF

unshare --mount --propagation private sh -c '
  mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
  exec /usr/sbin/cupsd -f -c "$1/cupsd.conf" -s "$1/cups-files.conf"' cupsd "$_cups_dir" \
  >"$_cups_dir/log/cupsd.out" 2>&1 &
_cupsd_pid=$!
on_exit "kill $_cupsd_pid 2>/dev/null; wait $_cupsd_pid 2>/dev/null"

export CUPS_SERVER=$_cups_dir/cups.sock
for _i in $(seq 100); do
  [ -S "$CUPS_SERVER" ] && break
  sleep 0.1
done
if lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>>"$_cups_dir/log/lpadmin" &&
  lpadmin -d PDF 2>>"$_cups_dir/log/lpadmin"; then
  export PRINT_PDF_DIR="Z:${_cups_dir//\//\\}\\pdf"
else
  # The other tests still run; the printing tests report that they have no printer.
  echo "cups: the PDF printer could not be set up; see $_cups_dir/log" >&2
  unset CUPS_SERVER
fi
unset _i _cups_dir

# Sourced by scripts/test.sh: a real POP3 server (dovecot) on 127.0.0.1 for the mail checkers'
# full exchanges. Its configuration, mailboxes and sockets live in $TEST_RUN_DIR/dovecot.
# Exports for the tests:
#   DOVECOT_POP3_PORT        the port it listens on
#   DOVECOT_POP3_FULL_USER   a user whose mailbox holds one message of 32 bytes
#   DOVECOT_POP3_EMPTY_USER  a user whose mailbox is empty
#   DOVECOT_POP3_PASSWORD    the password of both users

_dovecot_dir=$TEST_RUN_DIR/dovecot
rm -rf "$_dovecot_dir"
mkdir -p "$_dovecot_dir/run" "$_dovecot_dir/state" "$_dovecot_dir/mail"

# A port that nothing listens on yet.
for _dovecot_try in $(seq 50); do
  DOVECOT_POP3_PORT=$((20000 + RANDOM % 20000))
  [ -z "$(ss -Htln "sport = :$DOVECOT_POP3_PORT")" ] && break
done
export DOVECOT_POP3_PORT
export DOVECOT_POP3_FULL_USER=mira DOVECOT_POP3_EMPTY_USER=tobe DOVECOT_POP3_PASSWORD=kumo7sora

for _dovecot_user in "$DOVECOT_POP3_FULL_USER" "$DOVECOT_POP3_EMPTY_USER"; do
  mkdir -p "$_dovecot_dir/mail/$_dovecot_user/Maildir/"{cur,new,tmp}
  echo "$_dovecot_user:{PLAIN}$DOVECOT_POP3_PASSWORD" >>"$_dovecot_dir/passwd"
done
printf 'Subject: test\r\n\r\nhello world\r\n' \
  >"$_dovecot_dir/mail/$DOVECOT_POP3_FULL_USER/Maildir/new/1700000000.M1P1.miltea"
# The mail processes run as "mail": dovecot refuses to serve mailboxes as root.
chown -R mail:mail "$_dovecot_dir/mail"

cat >"$_dovecot_dir/dovecot.conf" <<CONF
base_dir = $_dovecot_dir/run
state_dir = $_dovecot_dir/state
log_path = $_dovecot_dir/dovecot.log
protocols = pop3
listen = 127.0.0.1
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain
default_login_user = dovenull
default_internal_user = dovecot
first_valid_uid = 1
mail_location = maildir:~/Maildir
pop3_uidl_format = %08Xu%08Xv
service pop3-login {
  inet_listener pop3 {
    address = 127.0.0.1
    port = $DOVECOT_POP3_PORT
  }
}
passdb {
  driver = passwd-file
  args = scheme=PLAIN $_dovecot_dir/passwd
}
userdb {
  driver = static
  args = uid=mail gid=mail home=$_dovecot_dir/mail/%u
}
CONF

/usr/sbin/dovecot -F -c "$_dovecot_dir/dovecot.conf" >"$_dovecot_dir/stdout.log" 2>&1 &
_dovecot_pid=$!
on_exit "kill $_dovecot_pid; wait $_dovecot_pid"
for _dovecot_try in $(seq 100); do
  [ -n "$(ss -Htln "sport = :$DOVECOT_POP3_PORT")" ] && break
  sleep 0.1
done
[ -n "$(ss -Htln "sport = :$DOVECOT_POP3_PORT")" ] ||
  echo "dovecot: not listening on 127.0.0.1:$DOVECOT_POP3_PORT, see $_dovecot_dir" >&2

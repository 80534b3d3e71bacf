#!/usr/bin/env bash
# A Firebird 3 server of a test script's own, on a free loopback port, with its own security
# database and SYSDBA password (the shell twin of tests/support/private_server.cpp):
#   scripts/private-firebird.sh ROOT PASSWORD [SETUP]
# SETUP is how the server lets clients in: srp (the default: Srp, WireCrypt left Required),
# legacy-enabled, legacy-disabled or legacy-required (AuthServer = Legacy_Auth with that
# WireCrypt, its users in the table of the installed security.sql). Makes ROOT (which must not exist yet), starts the server in the background and, once it
# listens, prints "PORT PID". End it by that pid; ROOT/server.log has its output.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 ROOT PASSWORD [SETUP]" >&2; exit 2; }
root=$(realpath -m "$1")
password=$2
setup=${3:-srp}
case $setup in
  srp) server_login= ;;
  legacy-enabled) server_login=$'AuthServer = Legacy_Auth\nUserManager = Legacy_UserManager\nWireCrypt = Enabled' ;;
  legacy-disabled) server_login=$'AuthServer = Legacy_Auth\nUserManager = Legacy_UserManager\nWireCrypt = Disabled' ;;
  legacy-required) server_login=$'AuthServer = Legacy_Auth\nUserManager = Legacy_UserManager' ;;
  *) echo "private-firebird: unknown set-up $setup" >&2; exit 2 ;;
esac
home=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ ! -e "$root" ] || { echo "private-firebird: $root exists already" >&2; exit 2; }
mkdir -p "$root/lock" "$root/tmp" "$root/intl"
for name in firebird.msg plugins lib UDF plugins.conf; do
  ln -s "$(realpath "$home/$name")" "$root/$name"
done
# A symlinked intl folder leaves every WIN1250 text "not installed": copied.
cp "$(realpath "$home/intl/libfbintl.so")" "$(realpath "$home/intl/fbintl.conf")" "$root/intl/"
export FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp
unset ISC_USER ISC_PASSWORD
printf 'SecurityDatabase = %s\n%s\n' "$root/security3.fdb" "$server_login" >"$root/firebird.conf"
if [ "$setup" = srp ]; then
  users="create user SYSDBA password '$password';"
else
  # A fresh security database has no table of the older method's users; the script makes it
  # with SYSDBA in it.
  users="$(cat /usr/share/firebird/3.0/security.sql)
alter user SYSDBA password '$password' using plugin Legacy_UserManager;"
fi
isql-fb -q -b >"$root/isql.log" 2>&1 <<SQL || { cat "$root/isql.log" >&2; exit 1; }
create database '$root/security3.fdb' user sysdba;
$users
commit;
SQL

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
listens() {
  python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' "$1" \
    2>/dev/null
}
for _ in 1 2 3 4 5; do
  port=$(free_port)
  printf 'RemoteServicePort = %s\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s\n%s\n' \
    "$port" "$root/security3.fdb" "$server_login" >"$root/firebird.conf"
  setsid /usr/sbin/firebird </dev/null >>"$root/server.log" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break # most likely the port was taken meanwhile
    if listens "$port"; then
      echo "$port $pid"
      exit 0
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
echo "private-firebird: the server did not start; its log:" >&2
cat "$root/server.log" >&2
exit 1

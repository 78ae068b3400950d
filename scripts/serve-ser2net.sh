#!/bin/sh
# serve-ser2net.sh DEVICE MODE KICK SETTINGS PORT: Debian's ser2net on loopback PORT in front of
# DEVICE (a pseudo-terminal or a link to one), its line set to SETTINGS (as ser2net writes them:
# 57600n81), in MODE rfc2217 (Telnet with the com port control option) or raw (TCP). KICK true:
# a new client pushes out the one connected; false: the new one is refused with the server's
# words. For the tests that reach a line over the network (the tests' Ser2netServer,
# scripts/wine-lib.sh).
# ser2net takes this shell's place, so that ending the process ends the server, and it removes
# its PID file when it ends. It says nothing when it is ready; it is once its port listens
# (state 0A in /proc/net/tcp, the address 0100007F:PORT in hex), which a watcher in the
# background announces: "ser2net: listening on PORT" (within ten seconds, or never).
set -eu
device=$(readlink -f "$1")
case $2 in
    rfc2217) accepter="telnet(rfc2217),tcp" ;;
    raw) accepter=tcp ;;
    *) echo "serve-ser2net.sh: MODE is rfc2217 or raw" >&2; exit 2 ;;
esac
listening=$(printf '0100007F:%04X' "$5")
(
    for _ in $(seq 1000); do
        kill -0 $$ 2>/dev/null || exit 0
        if awk -v a="$listening" '$2 == a && $4 == "0A" { found = 1 } END { exit !found }' \
            /proc/net/tcp; then
            echo "ser2net: listening on $5"
            exit 0
        fi
        sleep 0.01
    done
) &
exec /usr/sbin/ser2net -n -P "$(mktemp -u /tmp/ser2net-pid.XXXXXX)" \
    -Y "connection: &line#  accepter: $accepter,127.0.0.1,$5#  connector: serialdev,$device,$4,local" \
    -Y "  options:#    kickolduser: $3"

# shellcheck shell=bash
# Shell functions for tests that run a program against a native peer (a simulator, a serial
# peer) whose output they follow line by line; sourced by scripts/wine-lib.sh and
# packaging/tests/deb-install.sh.
# Expects: peer_dir (a folder for the peers' pipes and logs). The sourcing script ends the
# processes in `children` on exit (end_children).

: "${peer_dir:?}"

# How long one peer may take to announce itself.
peer_timeout=20

# Processes to end on exit; a negative id stands for a process group.
children=()
end_children() {
    local pid
    for pid in "${children[@]}"; do
        kill -- "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    children=()
}

# Starts a native program whose first output line announces it is ready; sets peer_pid and
# peer_line. The wait ends with that line, with the program's end, or after peer_timeout.
start_peer() {
    local fifo
    fifo=$(mktemp -u "$peer_dir/peer.XXXXXX")
    mkfifo "$fifo"
    "$@" >"$fifo" 2>&1 &
    peer_pid=$!
    children+=("$peer_pid")
    exec {peer_fd}<"$fifo"
    rm -f "$fifo"
    peer_line=
    if ! read -r -t "$peer_timeout" -u "$peer_fd" peer_line; then
        echo "no answer from: $*" >&2
        exit 1
    fi
}
# Waits for the peer's next output line that starts with the glob pattern $1 (bounded by $2
# seconds).
await_peer_line() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        read -r -t $((deadline - SECONDS + 1)) -u "$peer_fd" peer_line || return 1
        # shellcheck disable=SC2053 # $1 is a pattern
        [[ $peer_line == $1* ]] && return 0
    done
    return 1
}
# Lets the peer's output go to a log from now on, so that it never blocks on a full pipe.
detach_peer_output() {
    cat <&"$peer_fd" >"$peer_dir/peer-$peer_pid.log" &
    children+=("$!")
    exec {peer_fd}<&-
}

# Writes DIR/image.bin, 3000 random bytes, and DIR/image.hex, the same as a multi-block Intel
# HEX image for the ACU (unit 1), version 1.23.
write_test_image() {
    head -c 3000 /dev/urandom >"$1/image.bin"
    od -An -v -tu1 -w16 "$1/image.bin" | awk '
        function record(type, address, data,    n, sum, i, line, bytes) {
            n = split(data, bytes, " ")
            sum = n + int(address / 256) + address % 256 + type
            line = sprintf(":%02X%04X%02X", n, address, type)
            for (i = 1; i <= n; i++) { line = line sprintf("%02X", bytes[i]); sum += bytes[i] }
            printf "%s%02X\r\n", line, (256 - sum % 256) % 256
        }
        BEGIN { record(86, 0, "1 0 123"); record(2, 0, "0 0") }
        { record(0, offset, $0); offset += NF }
        END { printf ":00000001FF\r\n" }' >"$1/image.hex"
}


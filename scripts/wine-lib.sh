# shellcheck shell=bash
# Shell functions for running the Windows build under Wine against native peers; sourced by
# scripts/test-windows.sh and packaging/tests/msi-install.sh. A COM port is a symbolic link in
# the prefix's dosdevices folder to a pseudo-terminal, made by the peer (serial-peer, boot-sim,
# acu-sim) that serves it.
# Expects: root (the source tree), cross (the cross build, relative to root). Environment:
# ORV_WINE_BOOT_TIMEOUT (seconds for the prefix's first start, 600); ORV_WINE_SESSION=1 tells a
# script started by another one that the wineserver runs and the prefix is ready.

: "${root:?}" "${cross:?}"

export WINEPREFIX=$root/$cross/wine-prefix
export HOME=${HOME:-$root/$cross}
export WINEDEBUG=-all
# No Mono or Gecko (they would be downloaded), no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A script started inside a session keeps the session's display (wine_session_start sets it).
[ -n "${ORV_WINE_SESSION:-}" ] || unset DISPLAY WAYLAND_DISPLAY

# The peers' pipes and logs go to the cross build.
peer_dir=$root/$cross
# shellcheck source=scripts/peer-lib.sh
source "$root/scripts/peer-lib.sh"

owns_wineserver=
xvfb_pid=
wine_cleanup() {
    end_children
    [ -z "$owns_wineserver" ] || wineserver -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap wine_cleanup EXIT

# Starts a virtual X display of the run's own (the window tests and programs make real
# windows) and one persistent wineserver, so that every Wine program after it starts fast, and
# makes the prefix on the first run (slow, its own bounded wait). Does nothing when the calling
# script's parent did it already. The server's output goes to a log: it becomes the session
# leader of the pseudo-terminals it opens, and dumps all its objects on every SIGHUP that a
# closed pseudo-terminal brings.
wine_session_start() {
    [ -z "${ORV_WINE_SESSION:-}" ] || return 0
    local boot_timeout=${ORV_WINE_BOOT_TIMEOUT:-600} display_fd display_number
    mkdir -p "$WINEPREFIX"
    # Xvfb picks a free display number and writes it to the pipe.
    exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp \
        2>"$root/$cross/xvfb.log")
    xvfb_pid=$!
    if ! read -r -t "$peer_timeout" -u "$display_fd" display_number; then
        echo "Xvfb did not start:" >&2
        cat "$root/$cross/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=:$display_number
    owns_wineserver=1
    wineserver -p >"$root/$cross/wineserver.log" 2>&1
    if ! timeout "$boot_timeout" wine wineboot --init >"$root/$cross/wineboot.log" 2>&1; then
        echo "Wine prefix: wineboot did not finish within $boot_timeout s" >&2
        cat "$root/$cross/wineboot.log" >&2
        exit 1
    fi
    wine_add_fonts
    # Windows open in one virtual desktop: no X window manager to wait for at every show and
    # hide.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f \
        >/dev/null
    # Every run starts at 96 DPI, also after a run that stopped at another one.
    wine_set_dpi 96
    export ORV_WINE_SESSION=1
}

# Makes Wine's own fonts (fonts-wine: Tahoma, the title bars' Marlett buttons and the other
# faces of the system's dialogs and menus) visible to the prefix, which this build of Wine does
# not find where the package puts them. The Hangul and full-width faces (fonts-nanum) come
# through fontconfig; no font link is set, so that the programs' own fallback fonts are tested.
wine_add_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts file
    mkdir -p "$fonts"
    for file in /usr/share/wine/fonts/*.ttf; do
        [ -e "$file" ] || continue
        ln -sf "$file" "$fonts/"
    done
}

# wine_set_dpi DPI: the system DPI (96 = 100 %, 120, 144, 192) of the Wine programs started after
# it; each reads it when it starts.
wine_set_dpi() {
    local key
    for key in 'HKCU\Control Panel\Desktop' \
        'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    done
}

# free_loopback_port: a loopback TCP port nothing listens on now (the system's pick, released at
# once).
free_loopback_port() {
    /usr/bin/python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

# start_ser2net DEVICE MODE: Debian's ser2net on a free loopback port in front of DEVICE (a
# pseudo-terminal or a link to one), its line at 57600 8N1, in MODE rfc2217 (Telnet with the
# COM port option) or socket (raw TCP); a new client pushes out the one connected
# (scripts/serve-ser2net.sh). Sets ser2net_name, the port name the programs open
# (MODE://127.0.0.1:PORT), once the server listens. The peer followed before (peer_fd) stays
# the one followed.
start_ser2net() {
    local port followed=$peer_fd followed_pid=$peer_pid
    port=$(free_loopback_port)
    local mode=$2
    [ "$mode" != socket ] || mode=raw
    start_peer "$root/scripts/serve-ser2net.sh" "$1" "$mode" true 57600n81 "$port"
    # ser2net may warn first (on standard error).
    if [[ $peer_line != "ser2net: listening on"* ]] &&
        ! await_peer_line "ser2net: listening on" 10; then
        echo "ser2net did not listen on $port: $peer_line" >&2
        exit 1
    fi
    detach_peer_output
    peer_fd=$followed peer_pid=$followed_pid
    ser2net_name="$2://127.0.0.1:$port"
}

# flash_and_verify NAME TEMBRIK BOOT_SIM PORT [DIR]: a whole update of a test image by the Windows
# program TEMBRIK (a Windows path or a path in the prefix) with --flash on PORT, against the
# native BOOT_SIM behind that port; the image must come back through boot-sim's flash dump and
# the exit code must be 0. PORT is N for COMn, or rfc2217 or socket for boot-sim's line reached
# through ser2net in that mode (start_ser2net). The image lies in a folder named with letters
# outside any one code page, which the command line and the file's opening must keep. With DIR
# (a folder), TEMBRIK is a command typed into cmd.exe in that folder, as an operator runs it
# there. NAME starts the messages.
flash_and_verify() {
    local name=$1 tembrik=$2 boot_sim=$3 where=$4 dir=${5:-} work images hex_path link port
    local status=0
    work=$(mktemp -d "$root/$cross/update.XXXXXX")
    images="$work/Prüfung_данные"
    mkdir "$images"
    write_test_image "$images"
    case $where in
        rfc2217 | socket) link=$work/unit ;;
        *) link=$WINEPREFIX/dosdevices/com$where port=COM$where ;;
    esac
    start_peer "$boot_sim" --link "$link" --dump "$work/dump.bin"
    case $peer_line in
        "boot-sim: listening on"*) ;;
        *) echo "boot-sim: $peer_line" >&2; exit 1 ;;
    esac
    if [ -z "${port:-}" ]; then
        start_ser2net "$link" "$where"
        port=$ser2net_name
    fi
    # Wine reads command lines and file names in the locale's character set: UTF-8 here.
    hex_path=$(LC_ALL=C.UTF-8 wine winepath -w "$images/image.hex" | tr -d '\r')
    if [ -n "$dir" ]; then
        (cd "$dir" && LC_ALL=C.UTF-8 timeout 300 wine cmd /c "$tembrik" --port "$port" \
            --flash "$hex_path") >"$work/tembrik.log" 2>&1 || status=$?
    else
        LC_ALL=C.UTF-8 timeout 300 wine "$tembrik" --port "$port" --flash "$hex_path" \
            >"$work/tembrik.log" 2>&1 || status=$?
    fi
    cat "$work/tembrik.log"
    if [ "$status" -ne 0 ] || ! grep -q '>> Starting application..... done.' "$work/tembrik.log"; then
        echo "$name: $tembrik ended with $status" >&2
        exit 1
    fi
    if ! await_peer_line "boot-sim: dumped" 10; then
        echo "$name: boot-sim wrote no dump" >&2
        exit 1
    fi
    detach_peer_output
    if ! cmp "$images/image.bin" "$work/dump.bin"; then
        echo "$name: boot-sim's flash differs from the image" >&2
        exit 1
    fi
    echo "$name: 3000 bytes programmed and verified through the dump"
    rm -rf "$work"
}

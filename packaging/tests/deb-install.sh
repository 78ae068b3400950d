#!/usr/bin/env bash
# The Debian packages installed as a user installs them, on this machine (root, as in CI):
#   packaging/tests/deb-install.sh DIR    (DIR holds the .deb files of scripts/package-debian.sh,
#                                          one of each package)
#   1. apt-get install ./orvanel_*.deb ./orvanel-simulators_*.deb (the packages' scripts and the
#      system's triggers run)
#   2. checks the installed files against their sources, the desktop entries
#      (desktop-file-validate), the metainfo (appstreamcli validate), the MIME types in the
#      system's MIME and desktop databases, and the udev rule: the rules file as udev reads it
#      (udevadm test) and what it acts on (udev_rule_check.py)
#   3. runs the installed tembrik headless against the installed boot-sim (the image read back
#      from boot-sim's flash dump)
#   4. runs the installed orvanel (offscreen) against the installed acu-sim, until acu-sim shows
#      the handshake
#   5. purges the packages (and any package the install brought in), and finds the machine as it
#      was: the same packages, none of the packages' files, no trace of them in the databases
# Packages of the same names installed before are not touched: the test refuses to run.
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 DIR" >&2
    exit 2
fi
debs_dir=$(realpath "$1")
cd "$(dirname "$0")/../.."
packages=(orvanel orvanel-simulators)
fail() {
    echo "deb-install: FAIL: $*" >&2
    exit 1
}
step_start=$SECONDS
step_done() {
    echo "deb-install: $* ($((SECONDS - step_start)) s)"
    step_start=$SECONDS
}
[ "$(id -u)" -eq 0 ] || fail "needs root (apt-get install)"

debs=()
for package in "${packages[@]}"; do
    ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qvx 'not-installed' ||
        fail "$package is installed already; the test would remove it"
    mapfile -t found < <(find "$debs_dir" -maxdepth 1 -name "${package}_*.deb")
    [ ${#found[@]} -eq 1 ] || fail "${#found[@]} files ${package}_*.deb in $debs_dir, not one"
    debs+=("${found[0]}")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/deb-install.XXXXXX")
peer_dir=$work
# shellcheck source=scripts/peer-lib.sh
source scripts/peer-lib.sh
# The packages dpkg has on the machine (installed, or with files or configuration left).
installed_packages() {
    dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 != "not-installed"' | sort
}
installed_packages >"$work/packages.before"
export DEBIAN_FRONTEND=noninteractive
purge_new_packages() {
    local new
    new=$(comm -13 "$work/packages.before" <(installed_packages) | awk '{ print $2 }')
    # shellcheck disable=SC2086 # one word per package
    [ -z "$new" ] || apt-get purge -y -qq $new >"$work/purge.log" 2>&1
}
cleanup() {
    end_children
    purge_new_packages || cat "$work/purge.log" >&2
    rm -rf "$work"
}
trap cleanup EXIT

# -- 1. install ------------------------------------------------------------------------------
apt-get install -y -qq --no-install-recommends "${debs[@]}" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "apt-get install ended with an error"
}
step_done "installed ${debs[*]##*/}"

# -- 2. what it installed ----------------------------------------------------------------------
declare -A installed_from
for program in orvanel tembrik; do
    installed_from[/usr/share/applications/$program.desktop]=packaging/$program.desktop
    installed_from[/usr/share/metainfo/org.orvanel.$program.metainfo.xml]=packaging/org.orvanel.$program.metainfo.xml
    for size in 16 24 48 64 128 256; do
        installed_from[/usr/share/icons/hicolor/${size}x$size/apps/$program.png]=packaging/icons/$program-$size.png
    done
done
installed_from[/usr/share/icons/hicolor/32x32/apps/orvanel.png]=controller/resources/images/icon.png
installed_from[/usr/share/icons/hicolor/32x32/apps/tembrik.png]=updater/resources/images/icon.png
installed_from[/usr/share/mime/packages/orvanel-files.xml]=packaging/orvanel-files.xml
installed_from[/lib/udev/rules.d/60-orvanel.rules]=debian/orvanel.udev
for sample in samples/*; do
    installed_from[/usr/share/doc/orvanel/examples/${sample#samples/}]=$sample
done
for path in "${!installed_from[@]}"; do
    cmp -s "$path" "${installed_from[$path]}" || fail "$path is not ${installed_from[$path]}"
done
cmp -s <(zcat /usr/share/doc/orvanel/README.md.gz) README.md ||
    fail "/usr/share/doc/orvanel/README.md.gz is not README.md"
for program in orvanel tembrik acu-sim boot-sim; do
    [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
    [ -f "/usr/share/man/man1/$program.1.gz" ] || fail "no manual page of $program"
done
for package in "${packages[@]}"; do
    [ -f "/usr/share/doc/$package/copyright" ] || fail "$package has no copyright file"
    dpkg -L "$package" >>"$work/files"
done
# Every file the packages list is there (directories are shared with other packages).
while IFS= read -r path; do
    [ -d "$path" ] || [ -e "$path" ] || fail "dpkg lists $path, which is missing"
done <"$work/files"
for entry in /usr/share/applications/orvanel.desktop /usr/share/applications/tembrik.desktop; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
done
appstreamcli validate --no-net /usr/share/metainfo/org.orvanel.*.metainfo.xml >/dev/null ||
    fail "the installed metainfo does not validate"
# The system's triggers took the MIME types into its MIME database and its desktop database.
mime_types=("application/x-tvro-sif:*.sif:orvanel" "application/x-tvro-lcd:*.lcd:orvanel"
    "application/x-tvro-flash-hex:*.hex:tembrik")
for entry in "${mime_types[@]}"; do
    IFS=: read -r type glob program <<<"$entry"
    grep -qxF "$type:$glob" /usr/share/mime/globs || fail "the MIME database has no $type $glob"
    grep -q "^$type=.*$program.desktop" /usr/share/applications/mimeinfo.cache ||
        fail "the desktop database does not open $type with $program"
done
# The rules file as udev reads it: udevadm test reads every rules file and says which line of
# which file it cannot take (the device is one that every machine has).
rules=/lib/udev/rules.d/60-orvanel.rules
if command -v udevadm >/dev/null; then
    udevadm test --action=add /sys/class/net/lo >"$work/udevadm.log" 2>&1 || true
    grep -qF "Reading rules file: /usr$rules" "$work/udevadm.log" ||
        grep -qF "Reading rules file: $rules" "$work/udevadm.log" || {
        cat "$work/udevadm.log" >&2
        fail "udevadm test did not read $rules"
    }
    ! grep -F "60-orvanel.rules:" "$work/udevadm.log" >&2 || fail "udev does not take $rules"
else
    echo "SKIPPED: $rules as udev reads it: no udevadm on this machine"
fi
python3 packaging/tests/udev_rule_check.py "$rules" || fail "the udev rule acts on other devices"
step_done "files, desktop entries, metainfo, MIME types and the udev rule as expected"

# -- 3. the installed tembrik, headless, against the installed boot-sim ---------------------------
export XDG_CONFIG_HOME=$work/settings
write_test_image "$work"
start_peer boot-sim --link "$work/unit" --dump "$work/dump.bin"
[[ $peer_line == "boot-sim: listening on"* ]] || fail "boot-sim: $peer_line"
status=0
timeout 120 tembrik --port "$work/unit" --flash "$work/image.hex" >"$work/tembrik.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ] || ! grep -q '>> Starting application..... done.' "$work/tembrik.log"; then
    cat "$work/tembrik.log" >&2
    fail "the installed tembrik ended with $status"
fi
await_peer_line "boot-sim: dumped" 10 || fail "boot-sim wrote no dump"
cmp -s "$work/image.bin" "$work/dump.bin" || fail "boot-sim's flash differs from the image"
end_children
step_done "installed tembrik programmed 3000 bytes into the installed boot-sim (read back)"

# -- 4. the installed orvanel against the installed acu-sim ---------------------------------------
start_peer acu-sim --verbose --link "$work/acu"
[[ $peer_line == "acu-sim: listening on"* ]] || fail "acu-sim: $peer_line"
TVRO_SERIAL_PORTS=$work/acu QT_QPA_PLATFORM=offscreen orvanel >"$work/orvanel.log" 2>&1 &
children+=("$!")
await_peer_line "*<- CONNECT" 60 || fail "the installed orvanel sent no CONNECT"
await_peer_line "*<- ANTENNA_INFO" 30 || fail "the installed orvanel asked for no ANTENNA_INFO"
end_children
step_done "installed orvanel connected to the installed acu-sim (CONNECT, ANTENNA_INFO)"

# -- 5. purge: the machine as it was ---------------------------------------------------------------
purge_new_packages || {
    cat "$work/purge.log" >&2
    fail "apt-get purge ended with an error"
}
for package in "${packages[@]}"; do
    ! dpkg -L "$package" >/dev/null 2>&1 || fail "dpkg still knows $package's files"
done
cmp -s "$work/packages.before" <(installed_packages) ||
    fail "the packages differ from before: $(diff "$work/packages.before" <(installed_packages))"
while IFS= read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after the purge"
done <"$work/files"
! grep -q "x-tvro" /usr/share/mime/globs || fail "the MIME database still has the TVRO types"
! grep -qE "orvanel|tembrik" /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database still has the programs"
step_done "purged; the same packages as before and nothing of them left"

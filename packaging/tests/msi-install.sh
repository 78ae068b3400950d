#!/usr/bin/env bash
# The Windows installer under Wine: packaging/tests/msi-install.sh MSI
#   0. reads the package's Property table back: version, publisher, the icon of Apps & features
#   1. installs MSI with msiexec /qn (a foreign default program of .hex planted first)
#   2. checks the installed files against their sources (the guide made again from its pages),
#      the Start-menu shortcuts (the programs' and "Orvanel Guide"), the "Open
#      with" registrations, that .hex still opens with its foreign default, the help link of
#      Apps & features, and the version information of the installed programs
#   3. runs the installed tembrik headless against the native boot-sim on COM9 (the image
#      verified through boot-sim's flash dump)
#   4. runs the installed orvanel.exe on a virtual X display against the native acu-sim on the
#      first listed port, until acu-sim shows the handshake (skipped with a message while the
#      build has no orvanel.exe)
#   5. uninstalls, and finds no file, shortcut or registry key of the product left, and the
#      foreign .hex default untouched
# Reuses the Wine prefix and wineserver of scripts/test-windows.sh when it runs it; alone it
# starts them itself. Environment: ORV_NATIVE_BUILD (build), ORV_MINGW_BUILD (build-mingw).
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 MSI" >&2
    exit 2
fi
msi=$(realpath "$1")
cd "$(dirname "$0")/../.."
root=$PWD
native=${ORV_NATIVE_BUILD:-build}
cross=${ORV_MINGW_BUILD:-build-mingw}
# shellcheck source=scripts/wine-lib.sh
source scripts/wine-lib.sh
wine_session_start

boot_sim=$root/$native/simulators/boot/boot-sim
acu_sim=$root/$native/simulators/acu/acu-sim
fail() {
    echo "msi-install: $*" >&2
    exit 1
}
[ -x "$boot_sim" ] || fail "$boot_sim is missing (native build)"
# Registry look-ups in the 64-bit view, where the x64 package writes.
reg_has_key() { wine reg query "$1" /reg:64 >/dev/null 2>&1; }
# Wine's reg.exe has been seen to print nothing, once, for a value the install log shows written
# (a loaded machine): a value is missing only when three look-ups in a row miss it.
reg_value() {
    local args=(/ve) try
    [ -z "${2:-}" ] || args=(/v "$2")
    for try in 1 2 3; do
        wine reg query "$1" "${args[@]}" /reg:64 2>/dev/null | tr -d '\r' |
            awk '$0 ~ /REG_/ { sub(/^.*REG_[A-Z_]+ */, ""); print; found = 1 } END { exit !found }' &&
            return 0
    done
    return 1
}

classes='HKLM\Software\Classes'
install_dir=$WINEPREFIX/drive_c/Program\ Files/Orvanel
install_dir_windows='C:\Program Files\Orvanel'
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductCode" { print $2 }')
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
msi_windows=$(wine winepath -w "$msi" | tr -d '\r')
log_dir=$(mktemp -d "$root/$cross/msi-install.XXXXXX")
log_windows=$(wine winepath -w "$log_dir" | tr -d '\r')

# What the package must install: the programs of the cross build, the readme, the samples;
# each as installed name and source. Start-menu shortcut and "Open with" types by program.
expected=("README.txt|packaging/windows/README.txt")
for sample in samples/*; do
    expected+=("samples/${sample#samples/}|$sample")
done
# The guide made again here from its pages, as the package script makes it (the pictures
# taken under Wine).
if guide_python=$(scripts/python-with.sh markdown); then
    "$guide_python" docs/guide/build_guide.py --windows "$log_dir/guide"
fi
for guide in orvanel.html tembrik.html; do
    expected+=("guide/$guide|$log_dir/guide/$guide")
done
declare -A shortcut=([orvanel.exe]=Orvanel [tembrik.exe]=Tembrik)
declare -A types=([orvanel.exe]=".sif .lcd" [tembrik.exe]=".hex")
programs=()
for path in controller/main/orvanel.exe controller/main/orvanel.com updater/tembrik.exe \
    updater/tembrik.com log_reader/orvanel-log.exe; do
    if [ -f "$cross/$path" ]; then
        programs+=("${path##*/}")
        expected+=("${path##*/}|$cross/$path")
    fi
done
has_installed() { [[ " ${programs[*]} " == *" $1 "* ]]; }
has_installed tembrik.exe || fail "the cross build has no tembrik.exe"

# A program that owns .hex before the install: it must stay the default.
foreign_hex=OtherTool.hexfile
msiexec_run() {
    local status=0
    timeout 300 wine msiexec "$1" "$msi_windows" /qn /l*v "$log_windows\\$2.log" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -40 "$log_dir/$2.log" >&2 || true
        fail "msiexec $1 ended with $status"
    fi
}

# -- 0. the package's entry in Apps & features ------------------------------------------------
msi_property() {
    msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' -v name="$1" '$1 == name { print $2 }'
}
project_version=$(sed -nE 's/^project\(Orvanel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
msi_version=$(msi_property ProductVersion)
[[ $msi_version == "$project_version" || $msi_version == "$project_version".0 ]] ||
    fail "ProductVersion $msi_version, the project is $project_version"
[ "$(msi_property Manufacturer)" = Orvanel ] || fail "the package names no publisher Orvanel"
product_icon=$(msi_property ARPPRODUCTICON)
[ -n "$product_icon" ] || fail "the package sets no ARPPRODUCTICON"
# The controller's icon, or the updater's in a build without the controller's window program.
icon_of=controller/main/orvanel_resources/icon.ico
[ -f "$cross/controller/main/orvanel.exe" ] || icon_of=updater/tembrik_resources/icon.ico
msiinfo extract "$msi" "Icon.$product_icon" | cmp -s - "$cross/$icon_of" ||
    fail "the ARPPRODUCTICON $product_icon is not the icon of $icon_of"
echo "msi-install: package version $msi_version, publisher, icon $product_icon as expected"

# -- 1. install ------------------------------------------------------------------------------
# Leftovers of an earlier run that stopped halfway would hide what this one installs.
if reg_has_key "$uninstall_key"; then
    msiexec_run /x leftover-uninstall
fi
for key in "$classes\\.sif" "$classes\\.lcd" "$classes\\Orvanel.sif" "$classes\\Tembrik.hex" \
    "$classes\\Applications\\tembrik.exe" "HKLM\\Software\\Orvanel"; do
    ! reg_has_key "$key" || fail "$key exists before the install"
done
wine reg add "$classes\\.hex" /ve /d "$foreign_hex" /f /reg:64 >/dev/null
msiexec_run /i install
echo "msi-install: installed $(basename "$msi") (${programs[*]})"
# The Start-menu folder as Windows Installer resolved it (Wine takes the user's for a
# per-machine install too).
menu_dir=$(tr -d '\r' <"$log_dir/install.log" |
    sed -n 's/^Property(S): ProgramMenuFolder = //p' | head -1)
[ -n "$menu_dir" ] || fail "no ProgramMenuFolder in the install log"
menu_dir=$(wine winepath -u "$menu_dir" | tr -d '\r')Orvanel

# -- 2. what it installed ---------------------------------------------------------------------
for entry in "${expected[@]}"; do
    name=${entry%%|*}
    cmp "$install_dir/$name" "${entry#*|}" || fail "$name is not installed as built"
done
installed_count=$(find "$install_dir" -type f | wc -l)
[ "$installed_count" -eq ${#expected[@]} ] ||
    fail "$installed_count files installed, ${#expected[@]} expected"
reg_has_key "$uninstall_key" || fail "no uninstall entry $uninstall_key"
for program in "${!shortcut[@]}"; do
    has_installed "$program" || continue
    [ -f "$menu_dir/${shortcut[$program]}.lnk" ] || fail "no Start-menu shortcut for $program"
    grep -qa "$program" "$menu_dir/${shortcut[$program]}.lnk" ||
        fail "the shortcut ${shortcut[$program]}.lnk does not start $program"
    for ext in ${types[$program]}; do
        progid=${shortcut[$program]}$ext
        command=$(reg_value "$classes\\$progid\\shell\\open\\command") ||
            fail "no open command for $progid"
        [ "$command" = "\"$install_dir_windows\\$program\" \"%1\"" ] ||
            fail "$progid opens with: $command"
        reg_value "$classes\\$ext\\OpenWithProgids" "$progid" >/dev/null ||
            fail "$ext does not offer $progid under Open with"
        reg_value "$classes\\Applications\\$program\\SupportedTypes" "$ext" >/dev/null ||
            fail "$program does not list $ext as a supported type"
    done
done
grep -qa "orvanel.html" "$menu_dir/Orvanel Guide.lnk" 2>/dev/null ||
    fail "no Start-menu shortcut Orvanel Guide to guide\\orvanel.html"
[ "$(reg_value "$classes\\.hex")" = "$foreign_hex" ] ||
    fail "the install took over the default program of .hex"
# Apps & features: the help link is the installed guide.
help_link=$(reg_value "$uninstall_key" HelpLink) || fail "no HelpLink under $uninstall_key"
[ "$help_link" = "$install_dir_windows\\guide\\orvanel.html" ] || fail "HelpLink is $help_link"
# Each program carries the project's version information.
for program in "${programs[@]}"; do
    has_installed "$program" || continue
    strings=$(x86_64-w64-mingw32-windres -J coff -O rc -i "$install_dir/$program" |
        sed -nE 's/^ *VALUE "([A-Za-z]+)", "(.*)"$/\1=\2/p')
    for field in "FileVersion=$project_version" "ProductVersion=$project_version" \
        "ProductName=Orvanel" "OriginalFilename=$program"; do
        grep -qxF "$field" <<<"$strings" || fail "$program has no version string $field"
    done
    grep -qE '^FileDescription=.+' <<<"$strings" || fail "$program has no FileDescription"
done
echo "msi-install: help link $help_link; the programs carry version $project_version"
echo "msi-install: files, shortcuts and Open-with registrations as expected;" \
    ".hex still opens with $foreign_hex"

# -- 3. the installed tembrik, headless -----------------------------------------------------------
# The console companion where the build has one, else tembrik.exe itself.
headless=tembrik.exe
has_installed tembrik.com && headless=tembrik.com
flash_and_verify "installed $headless" "$install_dir_windows\\$headless" "$boot_sim" 9

# -- 4. the installed orvanel.exe ---------------------------------------------------------------
if ! has_installed orvanel.exe; then
    echo "SKIPPED: installed orvanel.exe against acu-sim: the cross build has no orvanel.exe" \
        "(the Windows window layer is not in this build yet)"
else
    [ -x "$acu_sim" ] || fail "$acu_sim is missing (native build)"
    # orvanel connects by itself to the first port of the list; acu-sim serves that one.
    serialcomm='HKLM\HARDWARE\DEVICEMAP\SERIALCOMM'
    wine reg add "$serialcomm" /v '\Device\TvroSerial10' /t REG_SZ /d COM10 /f >/dev/null
    first_port=$(wine reg query "$serialcomm" | tr -d '\r' |
        awk '$2 == "REG_SZ" { print $3; exit }')
    start_peer "$acu_sim" --verbose --link "$WINEPREFIX/dosdevices/${first_port,,}"
    [[ $peer_line == "acu-sim: listening on"* ]] || fail "acu-sim: $peer_line"
    # On the session's display, where Wine's virtual desktop is; in a session of its own, so that
    # Wine and the program end together.
    setsid wine "$install_dir_windows\\orvanel.exe" >"$log_dir/orvanel.log" 2>&1 &
    orvanel_pid=$!
    children+=("-$orvanel_pid")
    await_peer_line "*<- CONNECT" 60 || fail "orvanel.exe sent no CONNECT on $first_port"
    await_peer_line "*<- ANTENNA_INFO" 30 || fail "orvanel.exe asked for no ANTENNA_INFO"
    echo "msi-install: installed orvanel.exe connected through $first_port (CONNECT, ANTENNA_INFO)"
    kill -- "-$orvanel_pid" 2>/dev/null || true
    wait "$orvanel_pid" 2>/dev/null || true
    detach_peer_output
fi

# -- 5. uninstall -----------------------------------------------------------------------------
msiexec_run /x uninstall
left=()
[ ! -e "$install_dir" ] || left+=("$install_dir")
[ ! -e "$menu_dir" ] || left+=("$menu_dir")
for key in "$uninstall_key" "HKLM\\Software\\Orvanel" "$classes\\.sif" "$classes\\.lcd" \
    "$classes\\.hex\\OpenWithProgids" "$classes\\Orvanel.sif" "$classes\\Orvanel.lcd" \
    "$classes\\Tembrik.hex" "$classes\\Applications\\orvanel.exe" \
    "$classes\\Applications\\tembrik.exe"; do
    ! reg_has_key "$key" || left+=("$key")
done
[ ${#left[@]} -eq 0 ] || fail "left after the uninstall: ${left[*]}"
[ "$(reg_value "$classes\\.hex")" = "$foreign_hex" ] ||
    fail "the uninstall changed the default program of .hex"
wine reg delete "$classes\\.hex" /f /reg:64 >/dev/null
rm -rf "$log_dir"
echo "msi-install: uninstalled; no file, shortcut or registry key left"

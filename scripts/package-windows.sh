#!/usr/bin/env bash
# Builds the Windows installer from the MinGW-w64 cross build:
#   scripts/package-windows.sh OUTDIR  ->  OUTDIR/orvanel-<version>-x64.msi
# It installs into Program Files\Orvanel the programs the cross build produced (the list below),
# the sample files, a readme and the technician's guide (guide\orvanel.html, guide\tembrik.html);
# shows the controller's icon, the version, the publisher and the installed guide as help link in
# Apps & features; puts a Start-menu shortcut for each program and "Orvanel Guide" into an "Orvanel" folder; and registers the programs under "Open with" for the files they open: .sif and .lcd
# (orvanel), .hex (tembrik). No extension's default program is set: the registrations are
# OpenWithProgids values and Applications\ entries, so that another program's .hex stays the
# default. Everything is per machine and removed again by an uninstall.
# Environment: ORV_MINGW_BUILD (the cross build, build-mingw). Needs wixl (Debian msitools).
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
outdir=$(realpath -m "$1")
cd "$(dirname "$0")/.."
cross=${ORV_MINGW_BUILD:-build-mingw}

# The program files the installer takes, as paths in the cross build, with the Start-menu name
# of each window program; a file the build did not produce is left out. orvanel.com and
# tembrik.com are the console companions of the GUI programs, orvanel-log.exe a console program:
# no shortcut of their own.
program_files=(
    "controller/main/orvanel.exe|Orvanel"
    "controller/main/orvanel.com|"
    "updater/tembrik.exe|Tembrik"
    "updater/tembrik.com|"
    "log_reader/orvanel-log.exe|"
)
# Which program opens which file type: extension, program, type name.
file_types=(
    ".sif|orvanel.exe|TVRO satellite information file"
    ".lcd|orvanel.exe|TVRO antenna LCD display file"
    ".hex|tembrik.exe|TVRO flash image (Intel HEX)"
)
# Fixed for every version: it lets a newer package replace an older one.
upgrade_code=5B0C2E61-7D4A-4F3E-9A1B-2C6D8E0F4A17
manufacturer=Orvanel

# The version from the top-level project() call; MSI wants three fields.
version=$(sed -nE 's/^project\(Orvanel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
    echo "package-windows: no project(Orvanel VERSION ...) in CMakeLists.txt" >&2
    exit 1
fi
msi_version=$version
while [ "$(tr -cd . <<<"$msi_version" | wc -c)" -lt 2 ]; do msi_version+=.0; done

# A GUID that depends only on NAME: component GUIDs stay the same across versions, the product
# code changes with the version.
guid_for() {
    local h
    h=$(printf 'orvanel-msi:%s' "$1" | sha1sum)
    h=${h^^}
    printf '%s-%s-5%s-%X%s-%s\n' "${h:0:8}" "${h:8:4}" "${h:13:3}" \
        $(((0x${h:16:1} & 3) | 8)) "${h:17:3}" "${h:20:12}"
}
# An identifier for the MSI tables, made from a file name.
id_for() {
    local id=${1//[^A-Za-z0-9_.]/_}
    printf '%s\n' "$id"
}
# Escapes text for an XML attribute.
xml() {
    local s=$1
    s=${s//&/&amp;}
    s=${s//</&lt;}
    s=${s//>/&gt;}
    s=${s//\"/&quot;}
    printf '%s' "$s"
}

# The programs present in this build.
programs=()
declare -A shortcut_of
for entry in "${program_files[@]}"; do
    path=${entry%%|*}
    if [ -f "$cross/$path" ]; then
        # wixl finds sources only by a path relative to the working folder.
        programs+=("$(realpath --relative-to=. "$cross/$path")")
        shortcut_of[$(basename "$path")]=${entry#*|}
    fi
done
if [ ${#programs[@]} -eq 0 ]; then
    echo "package-windows: no program in $cross (run the cross build first)" >&2
    exit 1
fi
has_program() { [ -n "${shortcut_of[$1]+set}" ]; }
# The icon Apps & features shows: the controller's, else the updater's, as the build made it.
product_icon=
for icon in controller/main/orvanel_resources/icon.ico updater/tembrik_resources/icon.ico; do
    if [ -f "$cross/$icon" ]; then
        product_icon=$(realpath --relative-to=. "$cross/$icon")
        break
    fi
done
if [ -z "$product_icon" ]; then
    echo "package-windows: no program icon in $cross (run the cross build first)" >&2
    exit 1
fi

# The technician's guide, an HTML file per program made from docs/guide/ (python3-markdown),
# with the pictures of the windows under Wine.
if ! guide_python=$(scripts/python-with.sh markdown); then
    echo "package-windows: the guide needs python3-markdown (scripts/install-deps.sh)" >&2
    exit 1
fi
guide_dir=$(realpath --relative-to=. "$cross/guide")
"$guide_python" docs/guide/build_guide.py --windows "$guide_dir"

# file_component ID SOURCE: a component of its own for the file SOURCE, installed under its
# name; ID names the component and the file.
component_ids=()
file_component() {
    local id=$1 source=$2
    component_ids+=("$id")
    cat <<XML
          <Component Id="$id" Guid="$(guid_for "file:$id")" Win64="yes">
            <File Id="$id" Name="$(basename "$source")" Source="$source" KeyPath="yes"/>
          </Component>
XML
}

mkdir -p "$outdir"
msi=$outdir/orvanel-$version-x64.msi
wxs=$(mktemp "${TMPDIR:-/tmp}/orvanel-msi.XXXXXX.wxs")
trap 'rm -f "$wxs"' EXIT
# Registry values of one component all live under this key of the machine's classes.
classes='Software\Classes'

{
    cat <<XML
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="$(guid_for "product:$version")" Name="Orvanel $version" Language="1033"
           Version="$msi_version" Manufacturer="$manufacturer" UpgradeCode="$upgrade_code">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Orvanel $version: antenna controller and firmware updater"
             Manufacturer="$manufacturer"/>
    <Media Id="1" Cabinet="orvanel.cab" EmbedCab="yes"/>
    <MajorUpgrade DowngradeErrorMessage="A newer version of Orvanel is already installed."/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Icon Id="product.ico" SourceFile="$product_icon"/>
    <Property Id="ARPPRODUCTICON" Value="product.ico"/>
    <!-- The help link is the installed guide. A Property row is taken literally, so the
         folder is filled in by an action once the folders are known. -->
    <CustomAction Id="SetHelpLink" Property="ARPHELPLINK" Execute="immediate"
                  Value="[INSTALLDIR]guide\orvanel.html"/>
    <InstallExecuteSequence><Custom Action="SetHelpLink" After="CostFinalize"/></InstallExecuteSequence>
    <InstallUISequence><Custom Action="SetHelpLink" After="CostFinalize"/></InstallUISequence>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Orvanel">
XML
    for program in "${programs[@]}"; do
        file_component "$(id_for "$(basename "$program")")" "$program"
    done
    file_component README.txt packaging/windows/README.txt
    echo '          <Directory Id="SAMPLESDIR" Name="samples">'
    for sample in samples/*; do
        file_component "sample_$(id_for "$(basename "$sample")")" "$sample"
    done
    echo '          </Directory>'
    echo '          <Directory Id="GUIDEDIR" Name="guide">'
    for guide in orvanel.html tembrik.html; do
        file_component "guide_$(id_for "$guide")" "$guide_dir/$guide"
    done
    echo '          </Directory>'
    echo '        </Directory>'
    echo '      </Directory>'
    # The Start-menu folder with a shortcut for each window program; its key path is a value
    # under the product's own key.
    cat <<XML
      <Directory Id="ProgramMenuFolder">
        <Directory Id="MENUDIR" Name="Orvanel">
          <Component Id="shortcuts" Guid="$(guid_for shortcuts)" Win64="yes">
XML
    for program in "${programs[@]}"; do
        name=$(basename "$program")
        title=${shortcut_of[$name]}
        [ -n "$title" ] || continue
        cat <<XML
            <Shortcut Id="shortcut_$(id_for "$name")" Name="$(xml "$title")"
                      Target="[INSTALLDIR]$name" WorkingDirectory="INSTALLDIR"/>
XML
    done
    cat <<XML
            <Shortcut Id="shortcut_guide" Name="Orvanel Guide" Target="[GUIDEDIR]orvanel.html"
                      WorkingDirectory="GUIDEDIR"/>
            <RemoveFolder Id="MENUDIR" On="uninstall"/>
            <RegistryValue Root="HKLM" Key="Software\\$manufacturer\\Orvanel" Name="shortcuts"
                           Type="integer" Value="1" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
XML
    # "Open with": a ProgID per file type, the ProgID under the extension's OpenWithProgids,
    # and the program's Applications\ entry with the types it supports.
    echo "      <Component Id=\"file_types\" Guid=\"$(guid_for file_types)\" Win64=\"yes\">"
    for entry in "${file_types[@]}"; do
        IFS='|' read -r ext program type_name <<<"$entry"
        has_program "$program" || continue
        progid=${shortcut_of[$program]:-${program%.exe}}${ext}
        cat <<XML
            <RegistryValue Root="HKLM" Key="$classes\\$progid" Type="string"
                           Value="$(xml "$type_name")"/>
            <RegistryValue Root="HKLM" Key="$classes\\$progid\\DefaultIcon" Type="string"
                           Value="[INSTALLDIR]$program,0"/>
            <RegistryValue Root="HKLM" Key="$classes\\$progid\\shell\\open\\command"
                           Type="string" Value="&quot;[INSTALLDIR]$program&quot; &quot;%1&quot;"/>
            <RegistryValue Root="HKLM" Key="$classes\\$ext\\OpenWithProgids" Name="$progid"
                           Type="string" Value=""/>
            <RegistryValue Root="HKLM" Key="$classes\\Applications\\$program\\SupportedTypes"
                           Name="$ext" Type="string" Value=""/>
XML
    done
    for program in "${!shortcut_of[@]}"; do
        [[ " ${file_types[*]}" == *"|$program|"* ]] || continue
        cat <<XML
            <RegistryValue Root="HKLM" Key="$classes\\Applications\\$program\\shell\\open\\command"
                           Type="string" Value="&quot;[INSTALLDIR]$program&quot; &quot;%1&quot;"/>
XML
    done
    cat <<XML
            <RegistryValue Root="HKLM" Key="Software\\$manufacturer\\Orvanel" Name="file_types"
                           Type="integer" Value="1" KeyPath="yes"/>
      </Component>
    </Directory>
    <Feature Id="Complete" Level="1">
XML
    for id in "${component_ids[@]}"; do
        echo "      <ComponentRef Id=\"$id\"/>"
    done
    cat <<XML
      <ComponentRef Id="shortcuts"/>
      <ComponentRef Id="file_types"/>
    </Feature>
  </Product>
</Wix>
XML
} >"$wxs"

# wixl only warns about an attribute or element it does not know and leaves it out: a warning
# is an error here, so that nothing the source asks for is dropped unseen.
wixl_log=$(wixl --arch x64 -o "$msi" "$wxs" 2>&1) || { echo "$wixl_log" >&2; exit 1; }
if [ -n "$wixl_log" ]; then
    echo "$wixl_log" >&2
    rm -f "$msi"
    echo "package-windows: wixl warned; no package" >&2
    exit 1
fi
echo "package-windows: $msi (version $version:$(printf ' %s' "${programs[@]##*/}"))"

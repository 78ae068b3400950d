#!/bin/sh
# Installs the build into a temporary DESTDIR and checks the tree: the programs, the desktop
# entries (desktop-file-validate), their icons at the icon theme's sizes, their AppStream metainfo
# (appstreamcli validate), their guides and the MIME types of the files they open.
#   check_install.sh BUILD_DIR PROGRAM...
set -eu
build=$1
shift
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

for program in "$@"; do
    [ -x "$root/bin/$program" ] || fail "$program is not installed in bin"
done

for program in orvanel tembrik; do
    case " $* " in *" $program "*) ;; *) continue ;; esac
    entry=$root/share/applications/$program.desktop
    [ -f "$entry" ] || { fail "no desktop entry for $program"; continue; }
    desktop-file-validate "$entry" || fail "$entry does not validate"
    grep -qx "Exec=$program %f" "$entry" || fail "$entry does not start $program with the file"
    for size in 16 24 32 48 64 128 256; do
        icon=$root/share/icons/hicolor/${size}x$size/apps/$program.png
        # PNG: the width and the height as 32-bit big-endian numbers at bytes 16 and 20.
        [ "$(od -An -j16 -N8 -tx1 "$icon" 2>/dev/null | tr -d ' ')" = \
            "$(printf '%08x%08x' "$size" "$size")" ] || fail "no $size x $size icon for $program"
    done
    metainfo=$root/share/metainfo/org.orvanel.$program.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >/dev/null ||
        fail "$metainfo does not validate: $(appstreamcli validate --no-net "$metainfo")"
    grep -qF "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
        fail "$metainfo does not name $program.desktop"
    # The software centre offers the program for the types its desktop entry opens.
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        grep -qF "<mediatype>$type</mediatype>" "$metainfo" ||
            fail "$metainfo does not list $type"
    done
done

# Each window program's guide, one HTML file with the troubleshooting page in it.
for program in orvanel tembrik; do
    case " $* " in *" $program "*) ;; *) continue ;; esac
    guide=$root/share/doc/orvanel/guide/$program.html
    grep -q '<section id="troubleshooting">' "$guide" 2>/dev/null ||
        fail "no guide of $program with its troubleshooting page at $guide"
done

# The MIME database built from the installed package knows each file type by its extension,
# and each type is opened by its program.
mime=$root/share/mime
[ -f "$mime/packages/orvanel-files.xml" ] || fail "no MIME types installed"
update-mime-database "$mime" 2>/dev/null || fail "the MIME types do not build a database"
check_type() {  # PROGRAM TYPE GLOB
    grep -qxF "$2:$3" "$mime/globs" || fail "$3 is not known as $2"
    if [ -f "$root/share/applications/$1.desktop" ]; then
        grep -q "^MimeType=.*$2;" "$root/share/applications/$1.desktop" ||
            fail "$1 does not open $2"
    fi
}
check_type orvanel application/x-tvro-sif '*.sif'
check_type orvanel application/x-tvro-lcd '*.lcd'
check_type tembrik application/x-tvro-flash-hex '*.hex'

[ $failed -eq 0 ] && echo "install tree: $* with desktop entries, icons, guides and MIME types"
exit $failed

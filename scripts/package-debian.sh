#!/usr/bin/env bash
# Builds the Debian packages from the debian/ folder, the Debian way (dpkg-buildpackage: debhelper
# with CMake), and checks them with lintian:
#   scripts/package-debian.sh OUTDIR  ->  OUTDIR/orvanel_<version>-<revision>_<arch>.deb and
#                                         OUTDIR/orvanel-simulators_<version>-<revision>_<arch>.deb
# The build runs on a copy of the tree (its tracked and new files) in build-debian/, so the work
# tree gets none of the build's files, and reuses ccache across clones like scripts/test.sh. It
# builds no tests. Environment: ORV_JOBS (parallel jobs, the number of processors by default).
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
outdir=$(realpath -m "$1")
cd "$(dirname "$0")/.."
fail() {
    echo "package-debian: $*" >&2
    exit 1
}

# One version everywhere: the project's, the package's upstream part and the software centres'
# release.
version=$(sed -nE 's/^project\(Orvanel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project(Orvanel VERSION ...) in CMakeLists.txt"
package_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${package_version%-*}" = "$version" ] ||
    fail "debian/changelog is at $package_version, the project at $version: add a changelog entry"
for metainfo in packaging/*.metainfo.xml; do
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "$metainfo has no release $version"
done
arch=$(dpkg-architecture -q DEB_HOST_ARCH)

stage=$PWD/build-debian
source_dir=$stage/orvanel-$version
case $outdir/ in "$stage"/*) fail "OUTDIR must lie outside $stage, which each build empties" ;; esac
rm -rf "$stage"
mkdir -p "$source_dir" "$outdir"
git ls-files -z --cached --others --exclude-standard |
    tar --create --null --files-from=- --ignore-failed-read --warning=no-failed-read |
    tar --extract --directory="$source_dir"

# ccache with paths relative to the copy and no build folder in the hash: a clone elsewhere finds
# what another one compiled (CMake takes the launcher from the environment). The cache is named:
# debhelper gives the build a home folder of its own inside the copy, which each build empties.
if command -v ccache >/dev/null; then
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1 \
        CCACHE_DIR
fi
export DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=${ORV_JOBS:-$(nproc)}"
build_start=$SECONDS
(cd "$source_dir" && dpkg-buildpackage --build=binary --no-sign) >"$stage/build.log" 2>&1 || {
    tail -60 "$stage/build.log" >&2
    fail "dpkg-buildpackage failed (the whole log: $stage/build.log)"
}
echo "package-debian: built in $((SECONDS - build_start)) s"

debs=()
for package in orvanel orvanel-simulators; do
    deb=${package}_${package_version}_$arch.deb
    [ -f "$stage/$deb" ] || fail "dpkg-buildpackage made no $deb"
    mv -f "$stage/$deb" "$outdir/"
    debs+=("$outdir/$deb")
done
# Lintian's errors and warnings fail the build; its informational tags are shown too.
lintian --fail-on error,warning --display-info "${debs[@]}" || fail "lintian found errors or warnings"
echo "package-debian: ${debs[*]}"

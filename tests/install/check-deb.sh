#!/bin/sh
# Packs the build as scripts/build-deb.sh does, into a scratch folder, and
# checks the package a user installs: its name, version (the project's, with
# the Debian revision of its changelog) and file name, that its Depends names
# the Qt runtime the programs link and what they load at run time, that it
# holds the two programs, the menu entry, the icon, the manual pages, the
# copyright, changelog and AppStream metainfo where Debian and a desktop look,
# and nothing else (check-docs.sh reads them); and that lintian, where it is
# installed, finds no error and no warning.
# usage: check-deb.sh <cpack> <build dir> <version> <source dir> <app id>
set -u

cpack=$1
build=$2
version=$3
source=$4
app_id=$5

for tool in dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: dpkg-dev, file); skipping" >&2
        exit 77
    fi
done

out=$(mktemp -d "${TMPDIR:-/tmp}/house-deb.XXXXXX") || exit 1
trap 'rm -rf "$out"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" -G DEB >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
fi

revision=$(sed -n '1s/^house-console ([^-]*-\([^)]*\)).*/\1/p' "$source/data/debian/changelog")
if [ -z "$revision" ]; then
    echo "FAIL: data/debian/changelog does not begin with 'house-console (VERSION-REVISION)'" >&2
    exit 1
fi
deb=$out/house-console_${version}-${revision}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    ls "$out" >&2
    echo "FAIL: no package named $(basename "$deb")" >&2
    exit 1
fi

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = house-console ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version-$revision" ] || fail "Version is '$(field Version)', not $version-$revision"

# Depends as one package name a line, versions and alternatives dropped.
field Depends | tr ',' '\n' | sed 's/[(|].*//; s/^ *//; s/ *$//' | sort -u >"$out/depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libmosquitto1 fonts-liberation2 qt6-qpa-plugins; do
    grep -qx "$package" "$out/depends" || fail "Depends does not name $package: $(field Depends)"
done

# The files (not folders) of the package, with their modes.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort >"$out/files"
cat >"$out/expected" <<LIST
-rw-r--r-- ./usr/share/applications/$app_id.desktop
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/house-console.svg
-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml
-rw-r--r-- ./usr/share/man/man1/house-console.1.gz
-rw-r--r-- ./usr/share/man/man1/house-shell.1.gz
-rw-r--r-- ./usr/share/doc/house-console/copyright
-rw-r--r-- ./usr/share/doc/house-console/changelog.Debian.gz
-rw-r--r-- ./usr/share/lintian/overrides/house-console
-rwxr-xr-x ./usr/bin/house-console
-rwxr-xr-x ./usr/bin/house-shell
LIST
sort -o "$out/expected" "$out/expected"
if ! cmp -s "$out/files" "$out/expected"; then
    diff "$out/expected" "$out/files" >&2
    fail "the package's files differ from those it should hold (- expected, + packed)"
fi

# The documentation as the package installs it.
dpkg-deb -x "$deb" "$out/root"
"$(dirname "$0")/check-docs.sh" "$out/root/usr" "$source" "$version" "$app_id" || failures=$((failures + 1))

# lintian: errors and warnings fail; what it only mentions is shown.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning --display-info "$deb" >"$out/lintian" 2>&1
    status=$?
    grep -v "running with root privileges" "$out/lintian" >&2
    [ "$status" -eq 0 ] || fail "lintian finds errors or warnings in the package (status $status)"
else
    echo "lintian not found (Debian: lintian); the package was not linted" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the Debian package failed" >&2
    exit 1
fi
echo "package $(basename "$deb"): Depends, contents and documentation in place, lintian clean"

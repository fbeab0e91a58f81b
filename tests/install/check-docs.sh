#!/bin/sh
# The installed documentation and metadata, wherever an install put them:
# the two manual pages (compressed, free of man's warnings, each naming its
# program and documenting every option and directive its --help lists), the
# machine-readable copyright file with the licence of LICENSE, the Debian
# changelog for this version, and the AppStream metainfo for the desktop
# entry, validated with the desktop entry and icon beside it.
# usage: check-docs.sh <tree holding bin/ and share/> <source dir> <version> <app id>
# Prints one line per failure; exits 1 if any.
set -u

tree=$1
source=$2
version=$3
app_id=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/house-docs.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A page as a person reads it: wide, so that no word is broken at a line end.
render() {
    MANWIDTH=250 LC_ALL=C.UTF-8 man -E UTF-8 -l "$1" 2>/dev/null | sed 's/\xe2\x80\x90/-/g'
}

if ! command -v man >/dev/null 2>&1; then
    fail "man is not installed (Debian: man-db); the manual pages cannot be read"
else
    for program in house-console house-shell; do
        page=$tree/share/man/man1/$program.1.gz
        if [ ! -f "$page" ]; then
            fail "no manual page share/man/man1/$program.1.gz"
            continue
        fi
        gzip -t "$page" 2>/dev/null || fail "$program.1.gz is not a gzip file"
        # What lintian runs: any warning of groff's is a fault of the page.
        LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
            >/dev/null 2>"$work/warnings"
        [ -s "$work/warnings" ] && fail "man warns about $program(1): $(cat "$work/warnings")"
        render "$page" >"$work/$program.txt"
        grep -q "^ *$program - " "$work/$program.txt" || fail "$program(1) has no NAME line '$program - ...'"
        for section in SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
            grep -q "^$section\$" "$work/$program.txt" || fail "$program(1) has no $section section"
        done
        grep -q "House Console $version" "$work/$program.txt" || fail "$program(1) does not name version $version"
        # Every option and directive --help lists, the page documents.
        if "$tree/bin/$program" --help >"$work/$program.help" 2>&1; then
            sed -n 's/^  \(--[a-z-]*\|:[a-z]*\).*/\1/p' "$work/$program.help" | sort -u >"$work/$program.items"
            [ -s "$work/$program.items" ] || fail "$program --help lists no option"
            while read -r item; do
                grep -q -- "^ *$item\b" "$work/$program.txt" ||
                    fail "$program(1) does not document '$item', which --help lists"
            done <"$work/$program.items"
        else
            fail "$program --help failed"
        fi
    done
fi

# The copyright file: DEP-5, and the licence word for word as LICENSE has it.
copyright=$tree/share/doc/house-console/copyright
if [ ! -f "$copyright" ]; then
    fail "no share/doc/house-console/copyright"
else
    head -n 1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "copyright does not begin with the DEP-5 Format line"
    grep -qx "Files: \*" "$copyright" || fail "copyright has no 'Files: *' paragraph"
    holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
    [ -n "$holder" ] || fail "LICENSE has no 'Copyright (c)' line"
    grep -qxF "Copyright: $holder" "$copyright" || fail "copyright does not name '$holder' as LICENSE does"
    # The text of the Expat licence paragraph, its indent and " ." undone.
    awk '/^License: Expat$/ { n++ } n == 2 && /^ / { print }' "$copyright" | sed 's/^ //; s/^\.$//' >"$work/licence"
    sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" >"$work/licence.expected"
    cmp -s "$work/licence" "$work/licence.expected" ||
        fail "copyright's Expat licence text differs from LICENSE's: $(diff "$work/licence.expected" "$work/licence" | head -n 5)"
fi

# The Debian changelog of this version.
changelog=$tree/share/doc/house-console/changelog.Debian.gz
if [ ! -f "$changelog" ]; then
    fail "no share/doc/house-console/changelog.Debian.gz"
elif ! gzip -dc "$changelog" >"$work/changelog" 2>/dev/null; then
    fail "changelog.Debian.gz is not a gzip file"
elif command -v dpkg-parsechangelog >/dev/null 2>&1; then
    latest=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>/dev/null)
    case $latest in
        "$version"-*) ;;
        *) fail "the changelog's latest entry is '$latest', not an entry for $version" ;;
    esac
fi

# AppStream: the component of the desktop entry, its launchable that entry.
metainfo=$tree/share/metainfo/$app_id.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "no share/metainfo/$app_id.metainfo.xml"
else
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo's launchable is not $app_id.desktop"
    [ -f "$tree/share/applications/$app_id.desktop" ] ||
        fail "no desktop entry share/applications/$app_id.desktop for the metainfo's launchable"
    grep -q "<content_rating type=\"oars-1\.[01]\"" "$metainfo" || fail "the metainfo has no OARS content rating"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not $version"
    # The screenshot is the README's picture, at the project's address.
    picture=$(sed -n 's|.*<image[^>]*>https://[^<]*/\(docs/[^<]*\)</image>.*|\1|p' "$metainfo")
    if [ -z "$picture" ]; then
        fail "the metainfo has no screenshot image at an https address below docs/"
    else
        [ -f "$source/$picture" ] || fail "the metainfo's screenshot $picture is not in the repository"
        grep -qF "($picture)" "$source/README.md" || fail "the metainfo's screenshot $picture is not the README's"
    fi
    if command -v appstreamcli >/dev/null 2>&1; then
        appstreamcli validate-tree --no-net "$tree" >"$work/appstream" 2>&1 ||
            fail "appstreamcli validate-tree rejects the tree: $(cat "$work/appstream")"
    else
        echo "appstreamcli not found (Debian: appstream); the metainfo was not validated" >&2
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "documentation: manual pages, copyright, changelog and metainfo in place"

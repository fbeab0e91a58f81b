#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop sees of
# it: the desktop entry, named by the application's id, validates, its Exec
# and Icon name files that the install put there, and the shell program is
# installed beside the console; then the manual pages, licence, changelog and
# AppStream metainfo (check-docs.sh).
# usage: check-install.sh <cmake> <build dir> <source dir> <version> <app id>
set -u

cmake=$1
build=$2
source=$3
version=$4
app_id=$5

if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "desktop-file-validate not found (Debian: desktop-file-utils); skipping" >&2
    exit 77
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/house-install.XXXXXX") || exit 1
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
    cat "$prefix/install.log" >&2
    echo "FAIL: cmake --install $build --prefix $prefix" >&2
    exit 1
fi

entry=$prefix/share/applications/$app_id.desktop
if [ ! -f "$entry" ]; then
    echo "FAIL: no desktop entry at share/applications/$app_id.desktop" >&2
    exit 1
fi
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $app_id.desktop"

# The value of an unlocalized key of the [Desktop Entry] group.
key() {
    awk -v key="$1" '
        /^\[/ { inside = ($0 == "[Desktop Entry]"); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$entry"
}

# Exec's program is its first word; field codes such as %U follow it.
exec_line=$(key Exec)
program=${exec_line%% *}
case $program in
    house-console) ;;
    *) fail "Exec names '$program', not house-console" ;;
esac
case $program in
    */*) fail "Exec names a path ('$program'); the program is found on PATH" ;;
    *)
        [ -f "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ] ||
            fail "Exec's '$program' is not an executable in bin/"
        ;;
esac
try_exec=$(key TryExec)
if [ -n "$try_exec" ] && [ ! -x "$prefix/bin/$try_exec" ]; then
    fail "TryExec's '$try_exec' is not an executable in bin/"
fi

# A theme icon name resolves through the hicolor theme's scalable folder.
icon=$(key Icon)
case $icon in
    house-console) ;;
    *) fail "Icon names '$icon', not house-console" ;;
esac
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
if [ ! -f "$svg" ]; then
    fail "Icon '$icon' has no share/icons/hicolor/scalable/apps/$icon.svg"
elif ! grep -q "<svg" "$svg"; then
    fail "share/icons/hicolor/scalable/apps/$icon.svg is not an SVG picture"
fi

[ -f "$prefix/bin/house-shell" ] && [ -x "$prefix/bin/house-shell" ] ||
    fail "bin/house-shell is not installed as an executable"

# The desktop matches the console's windows (WM_CLASS house-console, the
# program's name) to this entry, whose name is not the program's.
[ "$(key StartupWMClass)" = house-console ] ||
    fail "StartupWMClass is '$(key StartupWMClass)', not house-console, the console's window class"

"$(dirname "$0")/check-docs.sh" "$prefix" "$source" "$version" "$app_id" || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the install tree failed" >&2
    exit 1
fi
echo "install tree: desktop entry, console, icon, shell and documentation in place"

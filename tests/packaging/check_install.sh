#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR with prefix /usr, as a package would,
# and checks that exactly the program's own files land where desktops look for them.
# Usage: check_install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require desktop-file-validate desktop-file-utils appstreamcli appstream identify imagemagick \
    rsvg-convert librsvg2-bin
cmake=$1 build_dir=$2 version=$3
app_id=org.zantivo.Zantivo

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage "$cmake" --install "$build_dir" --prefix /usr >/dev/null
root=$stage/usr

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Exactly these files, so a test program, the portal or a library that gains an
# install rule shows up here.
expected=(bin/zantivo
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg")
for size in 16 32 48 64 128; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
if ! diff -u <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$stage" && find . ! -type d | sed 's|^\./usr/||' | sort); then
    fail "installed files differ from the expected ones (- expected, + installed)"
fi

[ -x "$root/bin/zantivo" ] || fail "bin/zantivo is not executable"
[ "$(head -c 4 "$root/bin/zantivo" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "bin/zantivo is not an ELF executable"

# The desktop entry: valid, and naming the installed binary and icon.
desktop=$root/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejected $desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = zantivo ] || fail "Exec is '$(key Exec)', not the installed zantivo"
[ "$(key Icon)" = "$app_id" ] || fail "Icon is '$(key Icon)', not the installed $app_id"
# The window's WM_CLASS is "Zantivo" "Zantivo"; docks match windows to the entry by it.
[ "$(key StartupWMClass)" = Zantivo ] || fail "StartupWMClass is '$(key StartupWMClass)'"
[ "$(key Name)" = Zantivo ] || fail "Name is '$(key Name)'"

# The AppStream metainfo: valid, tied to the desktop entry, and describing this version.
metainfo=$root/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejected $metainfo"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d '"' -f 2)
[ "$newest" = "$version" ] ||
    fail "newest release in the metainfo is '$newest', the project is $version"

# Each icon is the size of the folder it is in.
for size in 16 32 48 64 128; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
    actual=$(identify -format '%m %wx%h' "$icon")
    [ "$actual" = "PNG ${size}x$size" ] || fail "$icon is $actual"
done
rsvg-convert --format png "$root/share/icons/hicolor/scalable/apps/$app_id.svg" >/dev/null ||
    fail "the scalable icon is no SVG that can be drawn"

echo "installed files are in place"

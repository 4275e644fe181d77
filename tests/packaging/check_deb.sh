#!/usr/bin/env bash
# Builds the .deb from a build directory into a temporary directory and checks its
# name, its control fields and that its files are under /usr.
# Usage: check_deb.sh CPACK BUILD_DIR VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
# CPack finds the libraries' packages through file and dpkg-shlibdeps.
require dpkg-deb dpkg file file dpkg-shlibdeps dpkg-dev
cpack=$1 build_dir=$2 version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=$out/zantivo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(cd "$out" && echo *.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zantivo ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = video ] || fail "Section is '$(field Section)'"

# Depends: the libraries dpkg-shlibdeps found, plus what is only used at run time.
depends=$(field Depends)
for package in libqt6webenginewidgets6 libqt6widgets6 libyuv0 fonts-noto-cjk xdg-utils; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/zantivo ./usr/share/applications/org.zantivo.Zantivo.desktop; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

echo "$(basename "$deb"): Depends: $depends"

# shellcheck shell=bash disable=SC2034 # its settings are for the scripts that source it
# Shared by run.sh and test.sh: installs what a fresh Debian 12 machine lacks and
# builds Zantivo in a build directory of the checkout.

ZANTIVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Ports of the loopback demo portal: one for ./run.sh, and one for the desktop
# tests of each build that test.sh makes (bench/run.sh takes 47188).
DEMO_PORTAL_PORT=47186
TEST_PORTAL_PORT=47187
SANITIZED_TEST_PORTAL_PORT=47189

BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools
    libgl-dev libxcb1-dev libyuv-dev ffmpeg)
RUN_PACKAGES=(fonts-noto-cjk xdg-utils)
CHECK_PACKAGES=(clang-format shellcheck)
DESKTOP_TEST_PACKAGES=(xvfb xauth openbox trayer xdotool x11-utils wmctrl imagemagick dbus-x11
    at-spi2-core python3-pyatspi desktop-file-utils appstream dpkg-dev file librsvg2-bin dbus weston
    sway wtype jq qt6-wayland playerctl xclip iproute2 systemd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The build fetches the demo portal's player with npm: Debian's, unless the
# machine has a Node.js with an npm of its own.
npm_packages() {
    command -v npm >/dev/null 2>&1 || echo nodejs npm
}

# Installs the Debian packages given that are not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Configures (once, or when the arguments change) and builds a build directory.
# Usage: build_zantivo DIR [cmake arguments...]
build_zantivo() {
    local dir=$1
    shift
    cmake -S "$ZANTIVO_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

# Roots that point every address at the loopback demo portal on the given port.
loopback_roots() {
    local port=$1
    echo "-DZANTIVO_PORTAL_ROOT=http://127.0.0.1:$port" \
        "-DZANTIVO_PORTAL_BARE_ROOT=http://localhost:$port" \
        "-DZANTIVO_PRODUCT_SITE_ROOT=http://127.0.0.2:$port" \
        "-DZANTIVO_TV_GUIDE_ROOT=http://127.0.0.3:$port"
}

# The two builds that the tests run on: one as shipped, one with
# AddressSanitizer and UndefinedBehaviorSanitizer, each with a portal port of
# its own so that their tests run side by side. Sets TEST_BUILD_DIR and
# SANITIZED_BUILD_DIR, the sanitizers' settings, and, as root, turns the web
# engine's sandbox off, which cannot start as root (users never run the tests so).
build_test_builds() {
    TEST_BUILD_DIR=$ZANTIVO_ROOT/build/test
    SANITIZED_BUILD_DIR=$ZANTIVO_ROOT/build/asan
    # shellcheck disable=SC2046
    build_zantivo "$TEST_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTIVO_WERROR=ON \
        -DZANTIVO_TEST_PORTAL_PORT="$TEST_PORTAL_PORT" $(loopback_roots "$TEST_PORTAL_PORT")
    # shellcheck disable=SC2046
    build_zantivo "$SANITIZED_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTIVO_WERROR=ON \
        -DZANTIVO_SANITIZE=ON -DZANTIVO_TEST_PORTAL_PORT="$SANITIZED_TEST_PORTAL_PORT" \
        $(loopback_roots "$SANITIZED_TEST_PORTAL_PORT")
    # The web engine deletes some objects with a size other than the one they
    # were made with, which ASan reports as a new-delete-type-mismatch: that
    # check is off, and -Wdelete-non-virtual-dtor (in -Wall) warns of the same
    # mistake in our code.
    SANITIZER_OPTIONS=abort_on_error=1:new_delete_type_mismatch=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$ZANTIVO_ROOT/tests/lsan.supp"
    if [ "$(id -u)" -eq 0 ]; then
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
}

# shellcheck shell=bash
# Sourced by the test scripts: each tool a test needs is checked before it is
# used, so that a machine without it fails with the Debian package to install,
# not with a bare "command not found" halfway through.

# Usage: require TOOL PACKAGE [TOOL PACKAGE...]; a TOOL with a slash is a path.
require() {
    while [ $# -ge 2 ]; do
        if [[ $1 == */* ]]; then [ -x "$1" ]; else command -v "$1" >/dev/null 2>&1; fi ||
            { echo "FAIL: $1 is missing: install the Debian package $2" >&2; exit 1; }
        shift 2
    done
}

# Installing Debian packages, for the scripts that need some: sourced, never run.

# Whether the package is installed.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Installs the missing ones of the given packages, or, when not run as root, prints the exact
# command and stops.
ensure() {
    local missing=()
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "These packages are missing. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [[ -z "${QUENLARK_APT_UPDATED:-}" ]]; then
        apt-get -o DPkg::Lock::Timeout=900 update -qq || true
        export QUENLARK_APT_UPDATED=1
    fi
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

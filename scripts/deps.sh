#!/usr/bin/env bash
# Shared by scripts/play and scripts/test: makes sure the Debian packages the
# build needs are installed. As root it installs what is missing with apt-get;
# otherwise it prints the exact command to run and stops.
set -euo pipefail

PINHAVEN_PACKAGES=(
    build-essential cmake pkg-config clang-format
    libbox2d-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    fonts-dejavu-core
    libsqlite3-dev
    nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool imagemagick
    clang libclang-rt-14-dev
)

pinhaven_missing_packages() {
    local missing=()
    for pkg in "${PINHAVEN_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

pinhaven_ensure_packages() {
    local missing
    missing="$(pinhaven_missing_packages)"
    if [[ -z "${missing// /}" ]]; then
        return 0
    fi
    if [[ "$(id -u)" -eq 0 ]]; then
        echo "Installing missing packages: $missing" >&2
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    else
        echo "PinHaven needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
        exit 1
    fi
}

# Configures and builds into build/ (or $PINHAVEN_BUILD_DIR), with any extra
# CMake options in $PINHAVEN_CMAKE_OPTIONS, only the targets in
# $PINHAVEN_BUILD_TARGETS when set, and $PINHAVEN_JOBS parallel jobs
# (default: every core).
pinhaven_build() {
    local root build_dir jobs
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    build_dir="${PINHAVEN_BUILD_DIR:-$root/build}"
    jobs="${PINHAVEN_JOBS:-$(nproc)}"
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${PINHAVEN_BUILD_TYPE:-Release}" \
        ${PINHAVEN_CMAKE_OPTIONS:-} >&2
    # shellcheck disable=SC2086
    cmake --build "$build_dir" -j "$jobs" ${PINHAVEN_BUILD_TARGETS:+--target $PINHAVEN_BUILD_TARGETS} >&2
    echo "$build_dir"
}

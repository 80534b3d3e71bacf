#!/usr/bin/env bash
# One entry for a fresh Debian machine: installs what is missing, builds, then runs
#   ./bootstrap.sh demo    the window (or the command line) on the embedded demo database
#   ./bootstrap.sh test    every test: the format check, the CI build and clang-tidy on what changed, then the
#                          sanitizer build, then the fuzzers, then the Windows leg (engine, registry reader
#                          and store cross-built with our own fbclient.dll, tested under Wine; the store
#                          against a server)
#   ./bootstrap.sh windows the Windows build: Qt and fbclient.dll for Windows (once, cached), both
#                          programs, zip and installer, then their tests under Wine
#                          (scripts/test-windows.sh)
#   ./bootstrap.sh bench   the pairing benchmark
#   ./bootstrap.sh package the Debian package, checked, in build/package/
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev libgl-dev fonts-dejavu-core qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libboost-graph-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
  xvfb xauth python3
  dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin
)
# Cross-building for Windows and running the result under Wine.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64)
# The printed page's test: Chromium prints the HTML layout to PDF, poppler counts its pages.
test_packages=(chromium poppler-utils)
# ... and Firebird's client library for Windows from Debian's source (the CI leg builds it too:
# the store's tests run with it under Wine against a server).
windows_client=(dpkg-dev xz-utils libz-mingw-w64-dev libicu-dev)
# ... and for Qt for Windows from Debian's source, the zip, the installer and their tests.
windows_packaging=(qt6-base-dev-tools dpkg-dev xz-utils nsis zip python3)

install_missing_packages() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

cmd=${1:-}
case "$cmd" in
  demo)
    install_missing_packages
    build dev
    exec scripts/run-demo.sh build/dev
    ;;
  test)
    install_missing_packages "${windows_packages[@]}" "${windows_client[@]}" "${test_packages[@]}"
    scripts/check-format.sh
    build ci
    scripts/check-tidy.sh build/ci
    ctest --preset ci
    scripts/check-package.sh build/ci
    build asan
    ctest --preset asan
    scripts/run-fuzzers.sh build/asan
    # The store's server tests under Wine use the client library built for Windows, against a
    # Linux server of this run's own.
    scripts/build-fbclient-windows.sh
    build windows-core
    server_root=$(mktemp -d)/firebird
    server_password=ci-$RANDOM$RANDOM
    read -r server_port server_pid < <(scripts/private-firebird.sh "$server_root" "$server_password")
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
    ZESTAWAK_TEST_SERVER_PORT=$server_port ZESTAWAK_TEST_SERVER_PASSWORD=$server_password \
      ctest --preset windows-core
    ;;
  bench)
    install_missing_packages
    build dev
    exec build/dev/bench/zestawak-bench "${@:2}"
    ;;
  package)
    install_missing_packages
    # Debian's own compiler and linker flags: optimised, fortified, stack-protected, read-only
    # relocations bound at start.
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    cmake --preset package -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" \
      -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
    cmake --build --preset package
    scripts/check-package.sh build/package
    ;;
  windows)
    install_missing_packages "${windows_packages[@]}" "${windows_client[@]}" "${windows_packaging[@]}"
    qt_windows=${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/qt6-mingw
    scripts/build-qt-windows.sh "$qt_windows"
    fbclient_windows=${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/fbclient-mingw
    scripts/build-fbclient-windows.sh "$fbclient_windows"
    export ZESTAWAK_WINDOWS_QT=$qt_windows
    build windows
    scripts/package-windows.sh build/windows "$qt_windows" build/windows/package "$fbclient_windows"
    # The Linux build whose JSON the Windows build must give byte for byte.
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target zestawak-cli zestawak-demo-data
    scripts/test-windows.sh build/windows build/dev/cli/zestawak-cli
    ;;
  *)
    echo "usage: $0 demo|test|bench|package|windows" >&2
    exit 2
    ;;
esac

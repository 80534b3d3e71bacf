#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, PrintSupport, Concurrent, Test) for 64-bit Windows from Debian's own qt6-base source,
# the same version as the host's Qt tools, into a cache folder outside every build tree:
#   scripts/build-qt-windows.sh [prefix]   default ${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/qt6-mingw
# Nothing happens when the prefix already holds a build of the same version and configuration
# (its marker holds their hash, so a changed configuration or toolchain rebuilds). The first build takes about
# 11 minutes on 15 cores (-j8), roughly an hour and a quarter on 2 cores.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}
prefix=${1:-$cache/qt6-mingw}
cores=$(nproc)
jobs=${ZESTAWAK_JOBS:-$((cores < 8 ? cores : 8))}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
toolchain=$here/../cmake/windows-toolchain.cmake
# OpenGL stays on: 6.4's Windows platform plugin does not build without it. Tablet support needs
# headers the Debian tarball leaves out.
configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_zstd=OFF -DFEATURE_opengl_dynamic=ON
)
configuration=$( (printf '%s\n' "qt6-base $version" "${configure_options[@]}" && cat "$toolchain") |
  sha256sum | cut -d' ' -f1)
if [ "$(cat "$prefix/.zestawak-complete" 2>/dev/null)" = "$configuration" ]; then
  echo "Qt for Windows: reusing $prefix"
  exit 0
fi
if [ -d "$prefix" ]; then
  echo "Qt for Windows: $prefix holds another version or configuration; rebuilding"
fi

work=$cache/qt6-mingw-work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial"

# The machine's apt setup stays untouched: the source lists live in a private folder.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list.d/main.list"
fi
apt_private=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists")
apt-get "${apt_private[@]}" update -qq
(cd "$work" && apt-get "${apt_private[@]}" source --download-only "qt6-base=$version")
# Debian's patches (security fixes among them) are applied too.
(cd "$work" && dpkg-source -x --no-check qt6-base_*.dsc src >/dev/null)

cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${configure_options[@]}"
cmake --build "$work/build" -j "$jobs"
cmake --install "$work/build" >/dev/null
echo "$configuration" >"$prefix/.zestawak-complete"
rm -rf "$work"
echo "Qt for Windows: installed into $prefix"

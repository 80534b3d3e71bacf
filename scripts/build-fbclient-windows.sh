#!/usr/bin/env bash
# Builds Firebird 3.0's 64-bit client library fbclient.dll for Windows with mingw-w64, from
# Debian's own firebird3.0 and libtommath source packages, into a cache folder outside every
# build tree:
#   scripts/build-fbclient-windows.sh [prefix]
# default prefix ${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/fbclient-mingw,
# leaves PREFIX/bin/fbclient.dll (the mingw runtime linked in: it imports only Windows' own DLLs),
# PREFIX/lib/libfbclient.dll.a and PREFIX/licences/. A prefix finished by this same script from
# the same source versions is reused. The first build takes about a minute (-j6).
set -euo pipefail
started=$SECONDS
cache=${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}
prefix=$(realpath -m "${1:-$cache/fbclient-mingw}")
cores=$(nproc)
jobs=${ZESTAWAK_JOBS:-$((cores < 8 ? cores : 8))}

# The exact source versions built. A mirror drops a version when a security update lands: then
# pin the new one, and refresh the fix-up below if it no longer applies.
firebird_version=3.0.11.33637.ds4-2+deb12u1
tommath_version=1.2.0-6+deb12u1

stamp="$(sha256sum "$0" | cut -d' ' -f1) firebird3.0=$firebird_version libtommath=$tommath_version"
marker=$prefix/.zestawak-complete
if [ -f "$marker" ] && [ "$(cat "$marker")" = "$stamp" ]; then
  echo "fbclient.dll for Windows: reusing $prefix"
  exit 0
fi
if [ -d "$prefix" ] && [ ! -f "$marker" ] && [ -n "$(ls -A "$prefix")" ]; then
  echo "build-fbclient-windows: $prefix holds something else; not touching it" >&2
  exit 2
fi

fail() {
  echo "build-fbclient-windows: $*" >&2
  exit 1
}
cxx=x86_64-w64-mingw32-g++-posix
cc=x86_64-w64-mingw32-gcc-posix
for tool in "$cxx" "$cc" x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump gcc g++ ninja \
  dpkg-source patch gpre isql-fb; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
# zlib and ICU are loaded by the client at run time: only their headers are needed.
[ -f /usr/x86_64-w64-mingw32/include/zlib.h ] ||
  fail "zlib's headers for mingw are missing (package libz-mingw-w64-dev)"
[ -f /usr/include/unicode/ucnv.h ] || fail "ICU's headers are missing (package libicu-dev)"

work=$cache/fbclient-mingw-work
rm -rf "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache"
cd "$work"

# The machine's apt setup stays untouched: the source lists and apt's caches live in a private
# folder.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"apt/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >apt/sources.list.d/main.list
fi
apt_private=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
# As root, apt would hand the download to its own user, who may not write here.
[ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" update -qq
for pinned in "firebird3.0=$firebird_version" "libtommath=$tommath_version"; do
  package=${pinned%%=*}
  offered=$(apt-cache "${apt_private[@]}" showsrc "$package" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -u)
  if ! grep -qxF "${pinned#*=}" <<<"$offered"; then
    fail "the mirror no longer offers $package ${pinned#*=} (it offers: ${offered:-nothing})." \
      "Pin the offered version in $0 and check that the build still works."
  fi
done
apt-get "${apt_private[@]}" source --download-only -qq "firebird3.0=$firebird_version" \
  "libtommath=$tommath_version"
# Debian's patches (security fixes among them) are applied too.
dpkg-source -x --no-check firebird3.0_*.dsc firebird >/dev/null
dpkg-source -x --no-check libtommath_*.dsc libtommath >/dev/null
fb=firebird/src

# One of Debian's patches makes the Linux server signal its starter; Windows has no such signal.
patch -d firebird -p1 --forward --ignore-whitespace --quiet <<'EOF' ||
--- a/src/remote/inet.cpp
+++ b/src/remote/inet.cpp
@@ -1175,11 +1175,13 @@

 	inet_ports->registerPort(port);

+#ifndef WIN_NT
 	char *parent_pid;
 	if (parent_pid = getenv("FB_SIGNAL_PROCESS"))
 	{
 		kill(atoi(parent_pid), SIGUSR1);
 	}
+#endif

 	if (flag & SRVR_multi_client)
 	{
EOF
  fail "the Windows fix-up of remote/inet.cpp does not apply to firebird3.0" \
    "$firebird_version: refresh it"

echo "== generating what Debian's repack leaves out"
# The interface header and the parser's token numbers, by upstream's own tools built for the host.
mkdir -p host gen/parse
quietly() { # LOG COMMAND...: the command's output only when it fails
  "${@:2}" >"$1" 2>&1 || { cat "$1" >&2; fail "$2 failed"; }
}
quietly host/btyacc.log gcc -O1 -w -o host/btyacc firebird/extern/btyacc/*.c
quietly host/cloop.log g++ -O1 -w -o host/cloop firebird/extern/cloop/src/cloop/*.cpp
host/cloop "$fb/include/firebird/FirebirdInterface.idl" c++ \
  "$fb/include/firebird/IdlFbInterfaces.h" IDL_FB_INTERFACES_H Firebird I
(
  cd gen/parse
  sed -n '/%type .*/p' "../../$fb/dsql/parse.y" >types.y
  sed 's/%type .*//' "../../$fb/dsql/parse.y" >y.y
  quietly btyacc.log ../../host/btyacc -l -d -S "../../$fb/dsql/btyacc_fb.ske" y.y
)
cp gen/parse/y_tab.h "$fb/include/gen/parse.h"

# MSVC's configuration header serves mingw once its pragmas go and the x86_64 case is found by
# GCC's macro. HAVE_CMATH has <cmath> take back math.h's isinf macro before Firebird defines an
# isinf function of its own for Windows.
sed -e '/^#pragma warning/d' \
  -e 's/^#elif defined(_M_AMD64)$/#elif defined(__x86_64__)/' \
  -e 's|^/\* Types \*/$|#define HAVE_CMATH\n&|' \
  "$fb/include/gen/autoconfig_msvc.h" >"$fb/include/gen/autoconfig.h"
if ! grep -q '__x86_64__' "$fb/include/gen/autoconfig.h" ||
  ! grep -q '^#define HAVE_CMATH' "$fb/include/gen/autoconfig.h"; then
  fail "autoconfig_msvc.h of firebird3.0 $firebird_version no longer has the expected shape"
fi

# The client's array and blob helpers are embedded SQL: Debian's gpre (the same 3.0 release)
# reads the system tables of an empty database made by the embedded engine in a private root.
source_release=$(sed -n 's/^#define PRODUCT_VER_STRING "\(.*\)"/\1/p' "$fb/jrd/build_no.h")
gpre_release=$(gpre -z 2>&1 | sed -n 's/^gpre version [A-Z]*-V\([0-9.]*\) .*/\1/p' || true)
[ "$gpre_release" = "$source_release" ] ||
  fail "gpre (package firebird3.0-utils) is of Firebird ${gpre_release:-unknown}," \
    "the source is $source_release"
root=$work/gen/firebird-root
mkdir -p "$root/lock" "$root/tmp"
for name in firebird.msg plugins lib plugins.conf; do
  ln -s "/usr/lib/x86_64-linux-gnu/firebird/3.0/$name" "$root/$name"
done
: >"$root/firebird.conf"
export FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp
echo "create database '$work/gen/yachts.lnk' user sysdba;" >gen/yachts.sql
isql-fb -q -i gen/yachts.sql
for name in array blob; do
  (cd gen && gpre -n -m "../$fb/yvalve/$name.epp" "$name.cpp")
done
unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP

# The sources include some Windows headers in mixed case; mingw's are lower case.
mkdir -p win-include
for header in Windows.h WinSock2.h Winsock2.h Ws2tcpip.h Wspiapi.h Security.h; do
  echo "#include <${header,,}>" >"win-include/$header"
done
ln -s /usr/include/unicode win-include/unicode

echo "== building fbclient.dll"
# What upstream's target yvalve (output name fbclient) is made of on Windows, with the remote
# and common libraries it links.
cxx_sources=(
  "$fb"/yvalve/*.cpp "$fb"/yvalve/config/os/win32/*.cpp
  "$fb"/auth/SecureRemotePassword/client/SrpClient.cpp "$fb"/auth/SecurityDatabase/LegacyClient.cpp
  "$fb"/plugins/crypt/arc4/Arc4.cpp
  "$fb"/remote/client/BlrFromMessage.cpp "$fb"/remote/client/interface.cpp
  "$fb"/jrd/os/win32/ibinitdll.cpp
  gen/array.cpp gen/blob.cpp
  "$fb"/remote/{merge,parser,protocol,remote,inet}.cpp "$fb"/remote/os/win32/{wnet,xnet}.cpp
  "$fb"/auth/SecureRemotePassword/srp.cpp "$fb"/auth/trusted/AuthSspi.cpp
  "$fb"/common/*.cpp "$fb"/common/classes/*.cpp "$fb"/common/config/*.cpp
  "$fb"/common/os/win32/*.cpp "$fb"/common/sha2/*.cpp
)
c_sources=(libtommath/bn_*.c)
{
  # Debian's and upstream's flags for this code base (its memory pools need the -fno-* ones),
  # the defines of upstream's MSVC projects. Warnings are upstream's.
  cat <<EOF
cxx = $cxx
cc = $cc
cxxflags = -O2 -DNDEBUG -std=gnu++03 -fno-delete-null-pointer-checks -fno-lifetime-dse \$
  -fno-strict-aliasing -DWIN32 -DSUPERSERVER -DMINGW -D_WIN32_WINNT=0x0600 \$
  -DUCHAR_TYPE=uint16_t -w -I$fb/include -Ilibtommath -idirafter win-include
cflags = -O2 -DNDEBUG -w -Ilibtommath
libs = -lws2_32 -lmpr -lpsapi -lole32

rule cxx
  command = \$cxx \$cxxflags \$extra -c \$in -o \$out
  description = C++ \$in
rule cc
  command = \$cc \$cflags -c \$in -o \$out
  description = C \$in
rule rc
  command = x86_64-w64-mingw32-windres -I$fb/include \$in -o \$out
  description = RC \$in
rule link
  command = \$cxx -shared -static -s -o \$out \$def \$in -Wl,--out-implib,\$implib \$libs
  description = LINK \$out

EOF
  objects=(obj/version.o)
  echo "build obj/version.o: rc $fb/jrd/version.rc"
  for source in "${cxx_sources[@]}"; do
    objects+=("obj/${source%.*}.o")
    echo "build obj/${source%.*}.o: cxx $source"
    # Called only after the processor is checked for SSE 4.2.
    if [[ $source == */CRC32C.cpp ]]; then
      echo "  extra = -msse4.2"
    fi
  done
  for source in "${c_sources[@]}"; do
    objects+=("obj/${source%.*}.o")
    echo "build obj/${source%.*}.o: cc $source"
  done
  echo "build out/bin/fbclient.dll | out/lib/libfbclient.dll.a: link ${objects[*]}"
  echo "  def = firebird/builds/win32/defs/firebird.def"
  echo "  implib = out/lib/libfbclient.dll.a"
} >build.ninja
mkdir -p out/bin out/lib
ninja -j "$jobs"

dll=out/bin/fbclient.dll
objdump=x86_64-w64-mingw32-objdump
# Every name of the export list is exported; the entries callers look up first, named.
exports=$($objdump -p $dll | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^\s*\[ *[0-9]*\] \(\S*\)$/\1/p')
expected=$(sed -n '/^EXPORTS/,$p' firebird/builds/win32/defs/firebird.def |
  sed -e 's/;.*//' -e '/^EXPORTS/d' | awk 'NF { split($1, name, "="); print name[1] }')
missing=$(printf '%s\n' "$expected" fb_get_master_interface isc_attach_database \
  isc_start_transaction isc_dsql_prepare isc_dsql_fetch fb_interpret |
  grep -vxF -f <(echo "$exports") || true)
[ -z "$missing" ] || fail "fbclient.dll lacks these exports: $(tr "\n" " " <<<"$missing")"
isc_count=$(grep -c '^isc_' <<<"$exports")
# A DLL that the cross toolchain ships is not Windows' own: the runtime must be linked in.
runtime_folders=("$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")"
  /usr/x86_64-w64-mingw32/lib)
imports=$($objdump -p $dll | sed -n 's/^\s*DLL Name: //p')
for import in $imports; do
  for folder in "${runtime_folders[@]}"; do
    if [ -n "$(find "$folder" -maxdepth 1 -iname "$import" -print -quit)" ]; then
      fail "fbclient.dll imports $import, which Windows does not have"
    fi
  done
done

# The client's public licences, Debian's copyright file (every file's licence), libtommath's, and
# those of the mingw runtime linked in.
mkdir -p out/licences
cp firebird/builds/install/misc/IPLicense.txt out/licences/Firebird-IPL.txt
cp firebird/builds/install/misc/IDPLicense.txt out/licences/Firebird-IDPL.txt
cp firebird/doc/license/README.license.usage.txt out/licences/Firebird-licence-usage.txt
cp firebird/debian/copyright out/licences/Firebird-debian-copyright.txt
cp libtommath/LICENSE out/licences/libtommath.txt
cp libtommath/debian/copyright out/licences/libtommath-debian-copyright.txt
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright out/licences/GCC-runtime.txt
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright out/licences/mingw-w64.txt

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
mv out "$prefix"
echo "$stamp" >"$marker"
cd /
rm -rf "$work"
echo "fbclient.dll for Windows: built into $prefix in $((SECONDS - started)) s" \
  "($(stat -c %s "$prefix/bin/fbclient.dll") bytes, $(wc -w <<<"$exports") exports," \
  "$isc_count of them isc_*)"

#!/usr/bin/env bash
# Makes the Debian package of a build and checks it as a desktop would use it:
#   scripts/check-package.sh [BUILDDIR]     (the .deb is left in BUILDDIR)
# lintian must find no error or warning; unpacked into a temporary root, the package must
# hold only /usr, a valid menu entry with its icons, valid AppStream data and manual pages,
# programs whose libraries all resolve, and a zestawak-cli that pairs a small round.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

rm -f "$build"/zestawak_*.deb
(cd "$build" && cpack -G DEB) >"$root/cpack.log" 2>&1 || { cat "$root/cpack.log" >&2; fail "cpack fails in $build"; }
debs=("$build"/zestawak_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no zestawak_*.deb in $build"
deb=${debs[0]}

lintian_status=0
lintian --fail-on error,warning "$deb" >"$root/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$root/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian finds errors or warnings in $deb (above)"

while read -r path; do
  case "$path" in ./ | ./usr/*) ;; *) fail "$path is installed outside /usr" ;; esac
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
depends=$(dpkg-deb --field "$deb" Depends)
for needed in firebird3.0-server-core libfbclient2 libqt6widgets6 qt6-translations-l10n; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb --extract "$deb" "$root"
usr=$root/usr
for file in bin/zestawak bin/zestawak-runda bin/zestawak-cli applications/zestawak.desktop \
  applications/zestawak-runda.desktop man/man1/zestawak-runda.1.gz \
  icons/hicolor/scalable/apps/zestawak.svg icons/hicolor/48x48/apps/zestawak.png \
  metainfo/pl.zestawak.zestawak.metainfo.xml man/man1/zestawak.1.gz man/man1/zestawak-cli.1.gz \
  doc/zestawak/README.md doc/zestawak/copyright doc/zestawak/changelog.gz \
  doc/zestawak/Pomoc.html doc/zestawak/examples/aliases.ini; do
  [[ $file == bin/* ]] && path=$usr/$file || path=$usr/share/$file
  [ -e "$path" ] || fail "the package lacks ${path#"$root"}"
done
# A new version needs its entry in packaging/linux/changelog.in and in the AppStream releases.
version=$(dpkg-deb --field "$deb" Version)
zcat "$usr/share/doc/zestawak/changelog.gz" | head -n 1 | grep -qF "zestawak ($version)" ||
  fail "the Debian changelog's newest entry is not version $version"
grep -m 1 '<release ' "$usr"/share/metainfo/*.metainfo.xml | grep -qF "version=\"$version\"" ||
  fail "the AppStream data's newest release is not version $version"
file "$usr/share/icons/hicolor/48x48/apps/zestawak.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48x48 icon is not a 48x48 PNG"

desktop-file-validate "$usr/share/applications/zestawak.desktop"
desktop-file-validate "$usr/share/applications/zestawak-runda.desktop"
appstream=$(appstreamcli validate --no-net --pedantic "$usr"/share/metainfo/*.metainfo.xml 2>&1) ||
  fail "appstreamcli: $appstream"
for page in "$usr"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 --local-file "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  lexgrog "$page" >/dev/null || fail "$(basename "$page") has no NAME line that whatis reads"
done

for program in "$usr"/bin/*; do
  ! ldd "$program" | grep 'not found' || fail "$(basename "$program") misses libraries (above)"
done
"$usr/bin/zestawak-cli" --help >/dev/null || fail "zestawak-cli --help fails"
# The manual keeps up with the program: every command that --help lists, and every option
# that a command's --help names, is in zestawak-cli(1).
manual=$(zcat "$usr/share/man/man1/zestawak-cli.1.gz" | sed 's/\\-/-/g')
# A command's line names it in Polish and in English: "  rozstaw, seed   summary", or the names
# alone when they are too long for their column.
commands=$("$usr/bin/zestawak-cli" --help | LC_ALL=C.UTF-8 sed -n -e 's/^  \([a-ząćęłńóśźż][a-ząćęłńóśźż, ]*[a-ząćęłńóśźż]\)  .*/\1/p' -e 's/^  \([a-ząćęłńóśźż][a-ząćęłńóśźż, ]*[a-ząćęłńóśźż]\)$/\1/p' | tr -d ',')
[ -n "$commands" ] || fail "zestawak-cli --help lists no commands"
for command in $commands; do
  # ".BR seed \", \" rozstaw": each name a word of the command's own line.
  LC_ALL=C.UTF-8 grep -qE "^\.BR? (.*[ \"])?$command([ \"]|\$)" <<<"$manual" ||
    fail "zestawak-cli(1) does not describe the command $command"
  for option in $("$usr/bin/zestawak-cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$manual" || fail "zestawak-cli(1) does not describe the option $option of $command"
  done
done

round=tests/cli/cases/swiss-odd-round-with-bye
mapfile -t args <"$round/args"
status=0
(cd "$round" && "$usr/bin/zestawak-cli" "${args[@]}") >"$root/stdout" || status=$?
[ "$status" -eq "$(cat "$round/expected-exit-code")" ] ||
  fail "the packaged zestawak-cli ${args[*]} exits with $status"
diff -u "$round/expected-stdout" "$root/stdout" || fail "the packaged zestawak-cli pairs differently"

echo "package: $deb, $(du -k "$deb" | cut -f1) kB; lintian, menu entry, AppStream data," \
  "manual pages and the packaged zestawak-cli all pass."

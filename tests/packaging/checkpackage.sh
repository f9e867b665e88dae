#!/usr/bin/env bash
# Makes the Debian package of the build tree in a temporary folder, as make package
# does, and checks it as a user's apt would see it: its name and fields, the files
# it puts in place, that its kavelo-banner runs, and what lintian says of it.
# checkpackage.sh BUILD_DIR VERSION APP_ID ICON_SIZES(comma-separated)
set -euo pipefail

build=$1 version=$2 id=$3
IFS=, read -r -a sizes <<<"$4"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; exit 1; }
deb="$work/kavelo_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { echo "no package $deb; cpack made:" >&2; ls "$work" >&2; exit 1; }

# The fields apt shows and installs by.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == kavelo ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Section) =~ ^(text|graphics)$ ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Description | sed -n 2p) ]] || fail "Description has no long description"
depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc\\+\\+6 \
               fonts-liberation fonts-ipafont-gothic fonts-dejavu-core qt6-translations-l10n; do
  [[ $depends =~ (^|, )$package( |,|$) ]] || fail "Depends does not name $package"
done

# The files, with the permissions Debian expects.
dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }' >"$work/contents"
expect() {
  grep -qx -- "$1 $2" "$work/contents" || fail "not in the package as $1: $2"
}
expect -rwxr-xr-x /usr/bin/kavelo
expect -rwxr-xr-x /usr/bin/kavelo-banner
expect -rw-r--r-- /usr/share/man/man1/kavelo.1.gz
expect -rw-r--r-- /usr/share/man/man1/kavelo-banner.1.gz
expect -rw-r--r-- "/usr/share/applications/$id.desktop"
expect -rw-r--r-- "/usr/share/metainfo/$id.metainfo.xml"
expect -rw-r--r-- /usr/share/doc/kavelo/copyright
expect -rw-r--r-- /usr/share/doc/kavelo/changelog.gz
for size in "${sizes[@]}"; do
  expect -rw-r--r-- "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
echo "$(wc -l <"$work/contents") entries in the package"

# What the package holds, run and read from where it unpacks.
root="$work/root"
dpkg-deb -x "$deb" "$root"
file "$root/usr/bin/kavelo" "$root/usr/bin/kavelo-banner" | grep -v ', stripped' \
  && fail "a program is not stripped"

args=(-f 'DejaVu Sans' -s 10 Kavelo)
packaged=$("$root/usr/bin/kavelo-banner" "${args[@]}") || fail "the packaged kavelo-banner failed"
built=$("$build/cli/kavelo-banner" "${args[@]}")
printf '%s\n' "$packaged"
[[ $(grep -c . <<<"$packaged") -ge 4 ]] || fail "the packaged kavelo-banner printed no banner"
grep -q "[^ ,';]" <<<"$packaged" && fail "a compact banner holds a character other than space , ' ;"
[[ $packaged == "$built" ]] || fail "the packaged kavelo-banner draws otherwise than the built one"

for page in kavelo kavelo-banner; do
  th=$(zcat "$root/usr/share/man/man1/$page.1.gz" | grep -m1 '^\.TH')
  [[ $th == *"\"Kavelo $version\""* ]] || fail "$page.1 is not for version $version: $th"
done
zcat "$root/usr/share/doc/kavelo/changelog.gz" | head -1 | grep -q "^kavelo ($version) " \
  || fail "the changelog's newest entry is not version $version"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/kavelo/copyright" || fail "copyright is not in the machine-readable format"

# Lintian's errors fail the test; its warnings are shown.
status=0
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
[[ $status -le 1 ]] || fail "lintian could not check the package (exit $status)"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

if [[ $failures -gt 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "kavelo_${version} package: fields, files, kavelo-banner and lintian as expected"

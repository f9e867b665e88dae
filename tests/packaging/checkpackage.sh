#!/usr/bin/env bash
# Makes the Debian package as make package does, in its own build tree, and checks
# it as a user's apt would see it: its name and fields, the files it puts in place,
# that its kavelo-banner runs, and what lintian says of it, info tags included.
# checkpackage.sh BUILD_DIR PACKAGE_BUILD_DIR VERSION APP_ID ICON_SIZES(comma-separated)
#                 [CMAKE_ARGUMENT...]
set -euo pipefail

source=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 packageBuild=$2 version=$3 id=$4
IFS=, read -r -a sizes <<<"$5"
shift 5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# set -e alone ends the script silently; say which command ended it.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited $?" >&2' ERR
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$source/tools/build-package.sh" "$packageBuild" "$work" "$@" >"$work/build.log" 2>&1 \
  || { tail -n 60 "$work/build.log" >&2; exit 1; }
deb="$work/kavelo_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { echo "no package $deb; the build made:" >&2; ls "$work" >&2; exit 1; }

# The package's build made the two programs and nothing else: no test, no bench.
programs=$(cd "$packageBuild" && find . \( -name CMakeFiles -o -name cpack \) -prune \
             -o -type f -perm -u+x -print | sort | paste -sd ' ')
[[ $programs == "./app/kavelo ./cli/kavelo-banner" ]] \
  || fail "the package's build made these programs: $programs"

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
recommends=$(field Recommends)
[[ $recommends == "fcitx5-frontend-qt6 | ibus, fcitx5-mozc | ibus-mozc" ]] \
  || fail "Recommends: $recommends"

# The files, with the permissions Debian expects.
dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }' >"$work/contents"
expect() {
  grep -qx -- "$1 $2" "$work/contents" || fail "not in the package as $1: $2"
}
expect -rwxr-xr-x /usr/bin/kavelo
expect -rwxr-xr-x /usr/bin/kavelo-banner
for folder in man1 ja/man1; do
  expect -rw-r--r-- "/usr/share/man/$folder/kavelo.1.gz"
  expect -rw-r--r-- "/usr/share/man/$folder/kavelo-banner.1.gz"
done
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
[[ $("$root/usr/bin/kavelo" --version) == "kavelo $version" ]] \
  || fail "the packaged kavelo --version does not say $version"

# Each pipe below reads its input to the end: a reader that stops at the first
# match (grep -m1, head) kills zcat with SIGPIPE when a page takes more than
# one write, and pipefail then ends the script without a word.
for page in man1/kavelo man1/kavelo-banner ja/man1/kavelo ja/man1/kavelo-banner; do
  th=$(zcat "$root/usr/share/man/$page.1.gz" | grep '^\.TH')
  [[ $th == *"\"Kavelo $version\""* ]] || fail "$page.1 is not for version $version: $th"
done
[[ $(zcat "$root/usr/share/doc/kavelo/changelog.gz" | sed -n 1p) == "kavelo ($version) "* ]] \
  || fail "the changelog's newest entry is not version $version"

# The copyright file is machine-readable and grants what LICENSE grants: its
# licence text is LICENSE's below the copyright line, folded as the format folds it.
copyright="$root/usr/share/doc/kavelo/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" \
  || fail "copyright is not in the machine-readable format"
holder=$(sed -n 's/^Copyright (C) //p' "$source/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "copyright does not name '$holder' as LICENSE does"
license=$(awk -v RS= '/^License: Expat\n/' "$copyright" | sed -e 1d -e 's/^ //' -e 's/^\.$//')
[[ -n $license && $license == "$(sed '1,/^Copyright (C) /d' "$source/LICENSE" | sed '/./,$!d')" ]] \
  || fail "the licence text of copyright differs from LICENSE"

# Lintian, info tags included, has nothing to say: every tag it shows fails the
# test. Its own remarks (such as running as root) go to standard error, shown apart.
status=0
lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian" || status=$?
[[ $status -le 1 ]] || fail "lintian could not check the package (exit $status)"
# The one tag that is expected: kavelo-banner's only calls that have checked
# variants are read and poll, with sizes the compiler already knows (a buffer of
# fixed size, one descriptor), so fortification has nothing left to check.
expected="I: kavelo: hardening-no-fortify-functions [usr/bin/kavelo-banner]"
while IFS= read -r line; do
  [[ $line == "$expected" ]] || fail "lintian: $line"
done <"$work/lintian"

if [[ $failures -gt 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "kavelo_${version} package: fields, files, kavelo-banner, copyright and lintian as expected"

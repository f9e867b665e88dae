#!/usr/bin/env bash
# Makes the Debian packages as make package does, in their own build tree, and
# checks them as a user's apt would see them: their names and fields, the files
# they put in place, that the packaged kavelo-banner runs, that the examples build
# against libkavelo0 and libkavelo-dev alone (pkg-config and find_package) and
# print a banner, and what lintian says of them, info tags included.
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
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb="$work/kavelo_${version}_$arch.deb"
libdeb="$work/libkavelo0_${version}_$arch.deb"
devdeb="$work/libkavelo-dev_${version}_$arch.deb"
for package in "$deb" "$libdeb" "$devdeb"; do
  [[ -f $package ]] || { echo "no package $package; the build made:" >&2; ls "$work" >&2; exit 1; }
done

# The packages' build made the two programs and the library, and nothing else:
# no test, no bench.
programs=$(cd "$packageBuild" && find . \( -name CMakeFiles -o -name cpack \) -prune \
             -o -type f -perm -u+x ! -name 'libkavelo.so.*' -print | sort | paste -sd ' ')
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
[[ $depends =~ (^|, )"libkavelo0 (= $version)"(,|$) ]] || fail "kavelo does not depend on libkavelo0 $version"

# The library's packages: the run-time library needs Qt Gui but not Widgets, and
# the development files need the library of their very version.
for package in "$libdeb:libkavelo0:libs" "$devdeb:libkavelo-dev:libdevel"; do
  IFS=: read -r file name section <<<"$package"
  [[ $(dpkg-deb -f "$file" Package) == "$name" ]] || fail "$file: Package: $(dpkg-deb -f "$file" Package)"
  [[ $(dpkg-deb -f "$file" Version) == "$version" ]] || fail "$name: Version: $(dpkg-deb -f "$file" Version)"
  [[ $(dpkg-deb -f "$file" Section) == "$section" ]] || fail "$name: Section: $(dpkg-deb -f "$file" Section)"
  [[ -n $(dpkg-deb -f "$file" Description | sed -n 2p) ]] || fail "$name: Description has no long description"
done
libDepends=$(dpkg-deb -f "$libdeb" Depends)
echo "libkavelo0 Depends: $libDepends"
[[ $libDepends =~ (^|, )libqt6gui6( |,|$) ]] || fail "libkavelo0 does not depend on libqt6gui6"
[[ $libDepends =~ libqt6widgets6 ]] && fail "libkavelo0 depends on Qt Widgets"
[[ $(dpkg-deb -f "$devdeb" Depends) =~ (^|, )"libkavelo0 (= $version)"(,|$) ]] \
  || fail "libkavelo-dev does not depend on libkavelo0 $version: $(dpkg-deb -f "$devdeb" Depends)"
# What dpkg-shlibdeps reads for the programs built against the library.
control() { dpkg-deb --ctrl-tarfile "$libdeb" | tar -xO "./$1" 2>/dev/null; }
[[ $(control shlibs) == "libkavelo 0 libkavelo0 (>= $version)" ]] || fail "libkavelo0's shlibs: $(control shlibs)"
[[ $(control symbols | sed -n 1p) == "libkavelo.so.0 libkavelo0 #MINVER#" ]] \
  || fail "libkavelo0 has no symbols file for libkavelo.so.0"
[[ $(control triggers) == "activate-noawait ldconfig" ]] || fail "libkavelo0 does not trigger ldconfig"

# The files, with the permissions Debian expects.
dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }' >"$work/contents"
expect() {
  grep -qx -- "$1 $2" "$work/contents" || fail "not in the package as $1: $2"
}
dpkg-deb -c "$libdeb" | awk '{ print substr($1, 1, 1), substr($6, 2) }' >"$work/lib-contents"
dpkg-deb -c "$devdeb" | awk '{ print substr($1, 1, 1), substr($6, 2) }' >"$work/dev-contents"
expectIn() {
  grep -qx -- "$2 $3" "$work/$1-contents" || fail "not in the $1 package as $2: $3"
}
libdir=/usr/lib/$multiarch
expectIn lib l "$libdir/libkavelo.so.0"
grep -qx -- "- $libdir/libkavelo\.so\.[0-9.]*" "$work/lib-contents" || fail "no library file in the libkavelo0 package"
expectIn dev l "$libdir/libkavelo.so"
expectIn dev - /usr/include/kavelo.h
for header in "$source"/include/kavelo/*.h; do
  expectIn dev - "/usr/include/kavelo/${header##*/}"
done
expectIn dev - "$libdir/pkgconfig/kavelo.pc"
for file in KaveloConfig KaveloConfigVersion KaveloTargets; do
  expectIn dev - "$libdir/cmake/Kavelo/$file.cmake"
done
for package in lib:libkavelo0 dev:libkavelo-dev; do
  expectIn "${package%%:*}" - "/usr/share/doc/${package#*:}/copyright"
  expectIn "${package%%:*}" - "/usr/share/doc/${package#*:}/changelog.gz"
done
grep -v -e "^d " -e "^- /usr/share/doc/libkavelo0/" -e "^[l-] $libdir/libkavelo\.so\.[0-9.]*$" \
  "$work/lib-contents" && fail "libkavelo0 holds more than the library"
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
dpkg-deb -x "$libdeb" "$root"
dpkg-deb -x "$devdeb" "$root"
file -L "$root/usr/bin/kavelo" "$root/usr/bin/kavelo-banner" "$root$libdir/libkavelo.so.0" | grep -v ', stripped' \
  && fail "a program or the library is not stripped"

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

# The examples, built against the library's two packages alone: their headers,
# pkg-config file, CMake package and library, and nothing of the source tree or
# of Qt's development files. Each prints "Hello, world" in Liberation Sans at 12
# points as the packaged kavelo-banner does.
examples() {
  local name=$1 program=$2
  local out
  out=$(LD_LIBRARY_PATH="$root$libdir" "$program") || { fail "$name failed"; return; }
  [[ $out == "$("$root/usr/bin/kavelo-banner" -f 'Liberation Sans' -s 12 'Hello, world')" ]] \
    || fail "$name does not print kavelo-banner's banner of Hello, world: $out"
}
pkgconfig=(env PKG_CONFIG_PATH="$root$libdir/pkgconfig" PKG_CONFIG_LIBDIR=/nonexistent
           pkg-config --define-variable=prefix="$root/usr")
[[ $("${pkgconfig[@]}" --modversion kavelo) == "$version" ]] || fail "pkg-config does not find kavelo $version"
read -r -a flags <<<"$("${pkgconfig[@]}" --cflags --libs kavelo)"
echo "pkg-config --cflags --libs kavelo: ${flags[*]}"
cc -std=c99 -pedantic-errors -Wall -Werror -o "$work/hello-c" "$source/examples/hello.c" "${flags[@]}" \
  && examples "hello.c (pkg-config)" "$work/hello-c" || fail "hello.c does not build with pkg-config"
c++ -std=c++20 -Wall -Werror -o "$work/hello-cpp" "$source/examples/hello.cpp" "${flags[@]}" \
  && examples "hello.cpp (pkg-config)" "$work/hello-cpp" || fail "hello.cpp does not build with pkg-config"
if cmake -S "$source/examples" -B "$work/examples" -DCMAKE_PREFIX_PATH="$root/usr" \
     -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$work/examples.log" 2>&1 \
   && cmake --build "$work/examples" >>"$work/examples.log" 2>&1; then
  examples "hello.c (find_package)" "$work/examples/kavelo-hello-c"
  examples "hello.cpp (find_package)" "$work/examples/kavelo-hello"
else
  tail -n 30 "$work/examples.log" >&2
  fail "the examples do not build with find_package(Kavelo)"
fi

# Lintian, info tags included, has nothing to say: every tag it shows fails the
# test. Its own remarks (such as running as root) go to standard error, shown apart.
status=0
lintian --display-info --tag-display-limit 0 "$deb" "$libdeb" "$devdeb" >"$work/lintian" || status=$?
[[ $status -le 1 ]] || fail "lintian could not check the package (exit $status)"
# The tags that are expected: kavelo-banner's only calls that have checked
# variants are read and poll, with sizes the compiler already knows (a buffer of
# fixed size, one descriptor), so fortification has nothing left to check.
# The same for the library: its read and its copies go into buffers sized at run
# time (a FIGlet font file's bytes, a C string returned), which the compiler
# cannot see the size of, so there is nothing for fortification to check either.
library=$(sed -n "s|^- \($libdir/libkavelo\.so\.[0-9.]*\)$|\1|p" "$work/lib-contents" | cut -c2-)
expected=("I: kavelo: hardening-no-fortify-functions [usr/bin/kavelo-banner]"
          "I: libkavelo0: hardening-no-fortify-functions [$library]")
while IFS= read -r line; do
  [[ $line == "${expected[0]}" || $line == "${expected[1]}" ]] || fail "lintian: $line"
done <"$work/lintian"

if [[ $failures -gt 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "kavelo, libkavelo0 and libkavelo-dev ${version}: fields, files, kavelo-banner, the examples, copyright and lintian as expected"

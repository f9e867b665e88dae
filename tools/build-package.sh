#!/usr/bin/env bash
# Makes the Debian packages the way Debian builds its own: a build tree of its own
# with the two programs and the library only (no test, no bench), compiled and
# linked with the flags that dpkg-buildflags gives with every hardening feature
# on; then the library's symbols are checked against packaging/libkavelo0.symbols,
# and CPack's Debian generator makes the packages. make package runs it, and so
# does the package test.
#
#   tools/build-package.sh BUILD_DIR OUT_DIR [CMAKE_ARGUMENT...]
#
# leaves kavelo_, libkavelo0_ and libkavelo-dev_<version>_<arch>.deb in OUT_DIR;
# BUILD_DIR is kept for the next run.
set -euo pipefail

source=$(cd "$(dirname "$0")/.." && pwd)
build=$1 out=$2
shift 2

# Asked from the source folder, whose path the flags then map to ".", so that the
# programs do not depend on where the tree lies. CMake reads no CPPFLAGS.
flag() { (cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }

# The build type None adds nothing to those flags. The prefix /usr from the start
# puts the library in the multiarch folder and gives kavelo.pc its paths. cpack
# need not look over the tree again before installing it: it was built just before.
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@"
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# Every symbol the library exports is one the symbols file names, and the other
# way round (-c4): a symbol dropped would break the programs built against an
# earlier libkavelo0, and one added needs the version that brought it. The file
# written is what goes into libkavelo0 for dpkg-shlibdeps. dpkg-gensymbols lets
# a symbol that came with the version being built go unremarked; asked as for
# a later version, it lets none go.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
library=$(<"$build/packaging/library")
mkdir -p "$build/packaging"
dpkg-gensymbols -plibkavelo0 -v"$version+next" -e"$library" -I"$source/packaging/libkavelo0.symbols" \
  -O"$build/packaging/symbols" -c4 \
  || { echo "libkavelo's symbols differ from packaging/libkavelo0.symbols (above)" >&2; exit 1; }

rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack"
# CPack has maintainer scripts of its own run ldconfig for a library under
# /usr/lib; Debian leaves that to libc's trigger (see cmake/Package.cmake),
# so libkavelo0 is packed again without them.
unpacked="$build/cpack/libkavelo0"
dpkg-deb -R "$build"/cpack/libkavelo0_*.deb "$unpacked"
rm "$unpacked/DEBIAN/postinst" "$unpacked/DEBIAN/postrm"
dpkg-deb --root-owner-group -b "$unpacked" "$build"/cpack/libkavelo0_*.deb >/dev/null
rm -rf "$unpacked"
mv "$build"/cpack/*.deb "$out/"

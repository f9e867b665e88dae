#!/usr/bin/env bash
# Makes the Debian package the way Debian builds its own: a build tree of its own
# with the two programs only (no test, no bench), compiled and linked with the
# flags that dpkg-buildflags gives with every hardening feature on, then CPack's
# Debian generator. make package runs it, and so does the package test.
#
#   tools/build-package.sh BUILD_DIR OUT_DIR [CMAKE_ARGUMENT...]
#
# leaves kavelo_<version>_<arch>.deb in OUT_DIR; BUILD_DIR is kept for the next run.
set -euo pipefail

source=$(cd "$(dirname "$0")/.." && pwd)
build=$1 out=$2
shift 2

# Asked from the source folder, whose path the flags then map to ".", so that the
# programs do not depend on where the tree lies. CMake reads no CPPFLAGS.
flag() { (cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }

# The build type None adds nothing to those flags. cpack need not look over the
# tree again before installing it: it was built just before.
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@"
cmake --build "$build" -j "${JOBS:-$(nproc)}"

rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack"
mv "$build"/cpack/kavelo_*.deb "$out/"

# make package: three Debian binary packages of what cmake --install puts in
# place, under /usr, one a component: kavelo (the programs), libkavelo0 (the
# shared library) and libkavelo-dev (what compiles against it).
# tools/build-package.sh makes them from a build tree of its own, with Debian's
# build flags and without the tests, after checking the library's symbols
# against packaging/libkavelo0.symbols.

# The copyright file and the changelog that Debian's policy asks every package for.
# The version has no Debian revision, so the packages are native and their
# changelog is changelog.gz.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kavelo)
kavelo_install_gzipped(packaging/changelog ${CMAKE_INSTALL_DATADIR}/doc/kavelo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkavelo0 COMPONENT library)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkavelo-dev COMPONENT development)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kavelo developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
# A component's Depends on another names it at this very version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME kavelo)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libkavelo0)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkavelo-dev)
set(CPACK_DEBIAN_PACKAGE_SOURCE kavelo)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kavelo developers <kavelo@users.noreply.github.com>")
# Read here, as they stand: cpack would escape their apostrophes for XML. A
# description's first line is its summary; CPack's own summary is left unset, as
# it would come before every package's.
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_DEBIAN_PROGRAMS_DESCRIPTION)
string(PREPEND CPACK_DEBIAN_PROGRAMS_DESCRIPTION "text banner maker drawing text with characters\n")
file(READ ${PROJECT_SOURCE_DIR}/packaging/libkavelo0.description CPACK_DEBIAN_LIBRARY_DESCRIPTION)
file(READ ${PROJECT_SOURCE_DIR}/packaging/libkavelo-dev.description CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION text)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kavelo/kavelo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps, libkavelo.so.0 found in the library's
# own build folder; libzip is opened only when a packed FIGlet font is read, so
# it is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_target_property(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS kavelo BINARY_DIR)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "libzip4")
# What the programs need without linking it: libzip, the faces behind Arial,
# ＭＳ ゴシック and the fallback, and the Japanese strings of Qt's own dialogs and
# context menus.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS
    "libzip4, fonts-liberation, fonts-ipafont-gothic, fonts-dejavu-core, qt6-translations-l10n")
# Japanese is typed through an input method; these are the ones that reach a Qt 6
# window on bookworm (Qt's ibus plug-in comes with libqt6gui6).
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6 | ibus, fcitx5-mozc | ibus-mozc")
# The symbols file that tools/build-package.sh checks the library against and
# writes here, for dpkg-shlibdeps to name the version a program needs; the
# shlibs file for older tools; ldconfig's trigger, which Debian asks for in place
# of the maintainer scripts that CPack writes and tools/build-package.sh drops.
# Control files go in by their file's name.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/symbols
    ${PROJECT_BINARY_DIR}/packaging/triggers)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Where the library is built, for tools/build-package.sh to check its symbols.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/packaging/library CONTENT $<TARGET_FILE:kavelo>)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

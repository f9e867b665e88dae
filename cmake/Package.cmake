# make package: a Debian binary package, kavelo_<version>_<arch>.deb, of what
# cmake --install puts in place, under /usr. tools/build-package.sh makes it from
# a build tree of its own, with Debian's build flags and without the tests.

# The copyright file and the changelog that Debian's policy asks every package for.
# The version has no Debian revision, so the package is native and its changelog
# is changelog.gz.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kavelo)
kavelo_install_gzipped(packaging/changelog ${CMAKE_INSTALL_DATADIR}/doc/kavelo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kavelo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text banner maker drawing text with characters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kavelo developers <kavelo@users.noreply.github.com>")
# Read here, as it stands: cpack would escape its apostrophes for XML.
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kavelo/kavelo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; what the programs need without linking
# it: libzip, opened only when a packed FIGlet font is read, the faces behind
# Arial, ＭＳ ゴシック and the fallback, and the Japanese strings of Qt's own
# dialogs and context menus.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libzip4, fonts-liberation, fonts-ipafont-gothic, fonts-dejavu-core, qt6-translations-l10n")
# Japanese is typed through an input method; these are the ones that reach a Qt 6
# window on bookworm (Qt's ibus plug-in comes with libqt6gui6).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6 | ibus, fcitx5-mozc | ibus-mozc")

include(CPack)

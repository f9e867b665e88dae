# libkavelo as others use it: the C interface joins the shared library, which
# installs with its headers, a pkg-config file and a CMake package
# (find_package(Kavelo) gives Kavelo::kavelo). The run-time library is the
# "library" component, what compiles against it "development": the packages
# libkavelo0 and libkavelo-dev.
include(CMakePackageConfigHelpers)

target_sources(kavelo PRIVATE ${PROJECT_SOURCE_DIR}/include/kavelo.h ${PROJECT_SOURCE_DIR}/lib/capi/kavelo_c.cpp)
# The C++ headers compare with defaulted operator==.
target_compile_features(kavelo INTERFACE cxx_std_20)

set(KAVELO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kavelo)
install(TARGETS kavelo EXPORT KaveloTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
kavelo_strip_notes(kavelo ${CMAKE_INSTALL_LIBDIR} library)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development FILES_MATCHING PATTERN "*.h")
install(EXPORT KaveloTargets NAMESPACE Kavelo:: DESTINATION ${KAVELO_CMAKE_DIR} COMPONENT development)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KaveloConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/KaveloConfig.cmake ${PROJECT_BINARY_DIR}/KaveloConfigVersion.cmake
  DESTINATION ${KAVELO_CMAKE_DIR} COMPONENT development)

configure_file(${PROJECT_SOURCE_DIR}/cmake/kavelo.pc.in ${PROJECT_BINARY_DIR}/kavelo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kavelo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

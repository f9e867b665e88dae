# find_package(Kavelo): the imported target Kavelo::kavelo, the shared library
# with its C and C++ headers. Linking it needs no Qt development files.
include(${CMAKE_CURRENT_LIST_DIR}/KaveloTargets.cmake)

# make docs: the API reference of include/, by Doxygen, into docs/ of the build
# tree. The api_docs test runs the same, so that a warning fails make test.
find_program(KAVELO_DOXYGEN doxygen)
if(NOT KAVELO_DOXYGEN)
  set(KAVELO_DOXYGEN doxygen)
endif()
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
add_custom_target(docs COMMAND ${KAVELO_DOXYGEN} ${PROJECT_BINARY_DIR}/Doxyfile
  COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html"
  VERBATIM)

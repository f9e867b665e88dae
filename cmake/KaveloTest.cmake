# kavelo_add_test(NAME [SLOW] SOURCES file... LIBS target...)
# One Qt Test executable registered with CTest, run on the offscreen platform
# so that no display is needed. SLOW, for a test of more than about ten seconds,
# labels it slow, which `ctest -LE slow` leaves out.
function(kavelo_add_test name)
  cmake_parse_arguments(ARG "SLOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  kavelo_test_environment(environment)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${environment}" TIMEOUT 300)
  if(ARG_SLOW)
    set_tests_properties(${name} PROPERTIES LABELS slow)
  endif()
endfunction()

# The environment every test runs in besides its platform: the locale, and the
# sanitizers' options in a sanitizer build.
function(kavelo_test_environment out)
  set(${out} LC_ALL=C.UTF-8 ${KAVELO_SANITIZER_ENVIRONMENT} PARENT_SCOPE)
endfunction()

# kavelo_add_test(NAME SOURCES file... LIBS target... [ERRORS_CROSS_QT])
# One Qt Test executable registered with CTest, run on the offscreen platform
# so that no display is needed.
#
# ERRORS_CROSS_QT: the test lets handler errors unwind through Qt's own frames to
# the application's error report, as the program does. Those frames are built
# without cleanups, so what they held leaks on every such error; under the
# sanitizers such a test keeps ASan and UBSan but not the leak check.
function(kavelo_add_test name)
  cmake_parse_arguments(ARG "ERRORS_CROSS_QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  kavelo_test_environment(environment ${ARG_ERRORS_CROSS_QT})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${environment}" TIMEOUT 300)
endfunction()

# The environment every test runs in besides its platform: the locale, and the
# sanitizers' options in a sanitizer build.
function(kavelo_test_environment out errorsCrossQt)
  set(environment LC_ALL=C.UTF-8 ${KAVELO_SANITIZER_ENVIRONMENT})
  if(errorsCrossQt)
    list(TRANSFORM environment REPLACE "detect_leaks=1" "detect_leaks=0")
  endif()
  set(${out} "${environment}" PARENT_SCOPE)
endfunction()

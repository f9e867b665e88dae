# Fails when the shared library exports anything but the API: every defined
# dynamic symbol, demangled, must be in namespace kavelo (or a C API kavelo_
# function), none of the engine's stages nor of Qt. Run with -DLIBRARY=path.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} COMMAND c++filt
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(api 0)
foreach(line IN LISTS lines)
  # "ADDRESS TYPE NAME"; the linker's own markers aside.
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
  if(name STREQUAL "" OR name MATCHES "^(_edata|_end|__bss_start|_init|_fini)$")
    continue()
  endif()
  if(NOT name MATCHES "^kavelo(::|_)")
    message(SEND_ERROR "exported, not the API: ${name}")
  elseif(name MATCHES "^kavelo::(api|Engine::State|BannerPrinter|LineStacker)")
    message(SEND_ERROR "exported, the engine's inside: ${name}")
  else()
    math(EXPR api "${api} + 1")
  endif()
endforeach()
if(api EQUAL 0)
  message(FATAL_ERROR "no API symbol exported from ${LIBRARY}")
endif()

# Fails when a program that draws through the library hears from the Qt that the
# library starts for it: its standard error is the program's own. Run with
# -DPROGRAM=path; XDG_RUNTIME_DIR unset is what makes Qt speak up.
execute_process(COMMAND env -u XDG_RUNTIME_DIR ${PROGRAM}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR out STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} failed (${status}): ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote to standard error: ${err}")
endif()

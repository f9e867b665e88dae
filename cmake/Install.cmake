# What cmake --install puts in place besides the programs, in the form Debian's
# policy asks for: manual pages and changelogs compressed with gzip -n -9, so that
# the same source makes the same bytes.
include(GNUInstallDirs)
# Whatever names no component of its own belongs to the programs' package,
# kavelo; the library's files name theirs (cmake/Library.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

# The programs and every file installed with them, and nothing of the tests:
# what make run builds, enough for cmake --install.
add_custom_target(programs)

# kavelo_install_program(TARGET): a program, into the programs' folder.
function(kavelo_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kavelo_strip_notes(${target} ${CMAKE_INSTALL_BINDIR} programs)
  add_dependencies(programs ${target})
endfunction()

# kavelo_strip_notes(TARGET FOLDER COMPONENT): stripped (cpack, cmake --install
# --strip), the target installed into FOLDER also loses the compiler's notes,
# which strip keeps and Debian's packages leave out.
function(kavelo_strip_notes target folder component)
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()

# kavelo_install_gzipped(FILE DESTINATION [RENAME NAME]): installs FILE (relative
# to the calling folder) compressed, as NAME.gz or FILE's own name with .gz.
function(kavelo_install_gzipped file destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  get_filename_component(name "${file}" NAME)
  if(arg_RENAME)
    set(name "${arg_RENAME}")
  endif()
  set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${file}.gz")
  get_filename_component(folder "${compressed}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND gzip -n -9 -c "${CMAKE_CURRENT_SOURCE_DIR}/${file}" > "${compressed}"
    DEPENDS "${file}"
    COMMENT "Compressing ${file}"
    VERBATIM)
  file(RELATIVE_PATH target "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  string(MAKE_C_IDENTIFIER "gzip_${target}" target)
  add_custom_target(${target} ALL DEPENDS "${compressed}")
  add_dependencies(programs ${target})
  install(FILES "${compressed}" DESTINATION "${destination}" RENAME "${name}.gz")
endfunction()

# kavelo_install_man(PAGE): a manual page, into the section its name ends in. A
# translation is named NAME.LANGUAGE.SECTION (kavelo.ja.1) and goes into its
# language's folder as NAME.SECTION, where man looks in that language's locale.
# The global property KAVELO_MAN_PAGES lists every page, for the tests.
function(kavelo_install_man page)
  if(page MATCHES "^(.+)\\.([a-z][a-z])\\.([1-9])$")
    set(destination "${CMAKE_INSTALL_MANDIR}/${CMAKE_MATCH_2}/man${CMAKE_MATCH_3}")
    set(name "${CMAKE_MATCH_1}.${CMAKE_MATCH_3}")
  elseif(page MATCHES "\\.([1-9])$")
    set(destination "${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1}")
    get_filename_component(name "${page}" NAME)
  else()
    message(FATAL_ERROR "${page}: a manual page's name ends in its section")
  endif()
  kavelo_install_gzipped("${page}" "${destination}" RENAME "${name}")
  set_property(GLOBAL APPEND PROPERTY KAVELO_MAN_PAGES "${CMAKE_CURRENT_SOURCE_DIR}/${page}")
endfunction()

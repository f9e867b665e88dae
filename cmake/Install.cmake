# What cmake --install puts in place besides the programs, in the form Debian's
# policy asks for: manual pages and changelogs compressed with gzip -n -9, so that
# the same source makes the same bytes.
include(GNUInstallDirs)

# kavelo_install_gzipped(FILE DESTINATION [RENAME NAME]): installs FILE (relative
# to the calling folder) compressed, as NAME.gz or FILE's own name with .gz.
function(kavelo_install_gzipped file destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  get_filename_component(name "${file}" NAME)
  if(arg_RENAME)
    set(name "${arg_RENAME}")
  endif()
  set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${name}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND gzip -n -9 -c "${CMAKE_CURRENT_SOURCE_DIR}/${file}" > "${compressed}"
    DEPENDS "${file}"
    COMMENT "Compressing ${file}"
    VERBATIM)
  file(RELATIVE_PATH target "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  string(MAKE_C_IDENTIFIER "gzip_${target}" target)
  add_custom_target(${target} ALL DEPENDS "${compressed}")
  install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()

# kavelo_install_man(PAGE): a manual page, into the section its name ends in.
function(kavelo_install_man page)
  string(REGEX MATCH "[1-9]$" section "${page}")
  kavelo_install_gzipped("${page}" "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()

# Installs the build into PREFIX and checks that the programs, their manual pages
# in English and Japanese, the menu entry, the hicolor icons and the AppStream
# metadata are where man, desktops and software centres look for them, and that
# the entry and the metadata pass their validators.
# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DICON_SIZES=16,24,... -DVERSION=...
#       -P checkinstall.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    list(JOIN ARGV " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")

set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
set(manpages)
foreach(folder IN ITEMS man1 ja/man1)
  list(APPEND manpages "${PREFIX}/share/man/${folder}/kavelo.1.gz"
                       "${PREFIX}/share/man/${folder}/kavelo-banner.1.gz")
endforeach()
foreach(path IN ITEMS "${PREFIX}/bin/kavelo" "${PREFIX}/bin/kavelo-banner" "${desktop}"
                      "${metainfo}" ${manpages})
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The manual pages are compressed as Debian's policy asks, gzip -n -9: a gzip header
# with no name (flags 0), no time (0) and the mark of the best compression (2).
foreach(page IN LISTS manpages)
  file(READ "${page}" header LIMIT 9 HEX)
  if(NOT header STREQUAL "1f8b08000000000002")
    message(FATAL_ERROR "${page} is not compressed with gzip -n -9: header ${header}")
  endif()
endforeach()

# man shows each page in the language asked for: its Japanese translation with
# -L ja, the English page otherwise. (man -M would look in no language's folder.)
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANPATH} "${PREFIX}/share/man")
set(ENV{MANWIDTH} 80)
foreach(page IN ITEMS kavelo kavelo-banner)
  foreach(language IN ITEMS ja en)
    execute_process(COMMAND man -L ${language} -P cat ${page}
                    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
    if(language STREQUAL "ja")
      set(heading "名前")
    else()
      set(heading "NAME")
    endif()
    string(FIND "${text}" "\n${heading}\n" at)
    if(NOT result EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "man -L ${language} ${page} shows no heading ${heading} (${result}):\n${errors}${text}")
    endif()
  endforeach()
endforeach()

# The entry starts the installed program and names the icon installed below.
file(STRINGS "${desktop}" lines)
foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=kavelo" "Icon=${APP_ID}")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "${APP_ID}.desktop lacks the line ${line}")
  endif()
endforeach()
run(desktop-file-validate "${desktop}")

# The metadata names the entry it describes, and its newest release is this version.
file(READ "${metainfo}" xml)
foreach(element IN ITEMS "<id>${APP_ID}</id>"
                         "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
  string(FIND "${xml}" "${element}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${APP_ID}.metainfo.xml lacks ${element}")
  endif()
endforeach()
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${xml}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the newest release of ${APP_ID}.metainfo.xml is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()
run(appstreamcli validate --no-net --explain "${metainfo}")

# Each icon is a PNG of the size its folder names: width and height are the
# big-endian words at bytes 16 and 20 of the file.
foreach(size IN LISTS ICON_SIZES)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "not installed: ${icon}")
  endif()
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dimensions)
  string(SUBSTRING "${dimensions}" 0 8 width)
  string(SUBSTRING "${dimensions}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} x ${height}, not ${size} x ${size}")
  endif()
endforeach()

list(LENGTH ICON_SIZES icons)
message(STATUS "installed and valid: both programs, their manual pages in English and "
               "Japanese, ${APP_ID}.desktop, its metainfo and ${icons} hicolor icons")

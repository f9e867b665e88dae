# Installs the build into PREFIX and checks that the program, its menu entry and
# its hicolor icons are where desktops look for them.
# cmake -DBUILD_DIR=... -DPREFIX=... -P checkinstall.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(desktop "${PREFIX}/share/applications/kavelo.desktop")
foreach(path IN ITEMS "${PREFIX}/bin/kavelo" "${desktop}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The entry starts the installed program and names the icon installed below.
file(STRINGS "${desktop}" lines)
foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=kavelo" "Icon=kavelo")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "kavelo.desktop lacks the line ${line}")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names: width and height are the
# big-endian words at bytes 16 and 20 of the file.
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kavelo.png")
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

message(STATUS "installed: bin/kavelo, kavelo.desktop and 7 hicolor icons")

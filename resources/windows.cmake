# The Windows packages, built with the program (target tarvelio_packages, part of "all"):
#   tarvelio-<version>-windows-x64.zip  the program, its help text and licences in one folder,
#                                       Tarvelio\, to unzip anywhere
#   tarvelio-<version>-setup.exe        the same files behind an NSIS installer (tarvelio.nsi)
# Text files get CRLF line ends, and the help text a UTF-8 byte-order mark, for Notepad.

find_program(TARVELIO_MAKENSIS makensis)
if(NOT TARVELIO_MAKENSIS)
  message(FATAL_ERROR "makensis not found (Debian package nsis)")
endif()

# The files are staged in stage/Tarvelio, the folder the zip holds them in.
set(stage_root ${CMAKE_BINARY_DIR}/stage)
set(stage ${stage_root}/Tarvelio)
set(base tarvelio-${PROJECT_VERSION})
set(zip ${CMAKE_BINARY_DIR}/${base}-windows-x64.zip)
set(setup ${CMAKE_BINARY_DIR}/${base}-setup.exe)
set(to_windows_text ${CMAKE_CURRENT_SOURCE_DIR}/windows_text.cmake)

set(packaged tarvelio.exe Tarvelio.txt LICENSE.txt DejaVu-fonts-copyright.txt)
list(TRANSFORM packaged PREPEND Tarvelio/ OUTPUT_VARIABLE packaged_in_folder)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  message(FATAL_ERROR "${PROJECT_SOURCE_DIR}/LICENSE not found: the Windows packages carry the "
                      "program's licence")
endif()

add_custom_command(
  OUTPUT ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tarvelio> ${stage}/tarvelio.exe
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/Tarvelio.txt
          -DOUT=${stage}/Tarvelio.txt -DBOM=ON -P ${to_windows_text}
  COMMAND ${CMAKE_COMMAND} -DIN=${TARVELIO_FONT_LICENSE}
          -DOUT=${stage}/DejaVu-fonts-copyright.txt -P ${to_windows_text}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/LICENSE.txt
          -P ${to_windows_text}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage_root} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip
          ${packaged_in_folder}
  COMMAND ${TARVELIO_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
          -DICON=${CMAKE_BINARY_DIR}/app/tarvelio.ico -DOUTFILE=${setup}
          "-DPUBLISHER=${TARVELIO_DEVELOPER}" ${CMAKE_CURRENT_SOURCE_DIR}/tarvelio.nsi
  DEPENDS tarvelio Tarvelio.txt tarvelio.nsi windows_text.cmake ${TARVELIO_FONT_LICENSE}
          ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Making ${base}-windows-x64.zip and ${base}-setup.exe"
  VERBATIM)
add_custom_target(tarvelio_packages ALL DEPENDS ${zip} ${setup})

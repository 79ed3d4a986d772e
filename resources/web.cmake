# The program as a web page, built with the program (target tarvelio_site, part of "all"):
#   site/                          index.html and everything it needs, for any static web server
#   tarvelio-<version>-web.zip     the same folder, zipped
# The large files get compressed copies beside them (.br, .gz) for servers that send those.
# The icons are drawn by the icon generator, which must run on the build machine:
# TARVELIO_HOST_ICON_TOOL names the one built for it (scripts/web.sh builds it).

set(TARVELIO_HOST_ICON_TOOL "" CACHE FILEPATH "tarvelio_make_icons built for the build machine")
if(NOT EXISTS "${TARVELIO_HOST_ICON_TOOL}")
  message(FATAL_ERROR "TARVELIO_HOST_ICON_TOOL must name tarvelio_make_icons built for the "
                      "build machine (scripts/web.sh builds it)")
endif()
find_program(TARVELIO_BROTLI brotli)
find_program(TARVELIO_GZIP gzip)
if(NOT TARVELIO_BROTLI OR NOT TARVELIO_GZIP)
  message(FATAL_ERROR "brotli and gzip are needed to compress the page (Debian packages brotli, gzip)")
endif()

set(site ${CMAKE_BINARY_DIR}/site)
set(zip ${CMAKE_BINARY_DIR}/tarvelio-${PROJECT_VERSION}-web.zip)
set(page_files index.html tarvelio-page.js sw.js tarvelio.webmanifest)
list(TRANSFORM page_files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_sources)

add_custom_command(
  OUTPUT ${site}/index.html ${zip}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TARVELIO_HOST_ICON_TOOL}
          ${CMAKE_CURRENT_BINARY_DIR}/web-icons 32 192 512
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DZIP=${zip} -DVERSION=${PROJECT_VERSION}
          -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/web -DICONS=${CMAKE_CURRENT_BINARY_DIR}/web-icons
          -DPROGRAM=$<TARGET_FILE_DIR:tarvelio>/tarvelio
          -DHELP=${CMAKE_CURRENT_SOURCE_DIR}/Tarvelio.txt -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -DFONT_LICENSE=${TARVELIO_FONT_LICENSE} -DBROTLI=${TARVELIO_BROTLI}
          -DGZIP=${TARVELIO_GZIP} -P ${CMAKE_CURRENT_SOURCE_DIR}/web/site.cmake
  DEPENDS tarvelio ${page_sources} web/site.cmake Tarvelio.txt ${TARVELIO_HOST_ICON_TOOL}
  COMMENT "Making the web site and tarvelio-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_custom_target(tarvelio_site ALL DEPENDS ${site}/index.html ${zip})

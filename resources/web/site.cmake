# Writes the web site from the built program: run by web.cmake with -DSITE -DZIP -DVERSION
# -DPAGE (the page's sources) -DICONS -DPROGRAM (tarvelio.js/.wasm without the suffix) -DHELP
# -DLICENSE -DFONT_LICENSE -DBROTLI -DGZIP.

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

file(COPY ${PROGRAM}.js ${PROGRAM}.wasm DESTINATION ${SITE})
file(COPY ${PAGE}/tarvelio.webmanifest DESTINATION ${SITE})
foreach(size 32 192 512)
  file(COPY ${ICONS}/tarvelio-${size}.png DESTINATION ${SITE})
endforeach()
file(COPY_FILE ${LICENSE} ${SITE}/LICENSE.txt)
file(COPY_FILE ${FONT_LICENSE} ${SITE}/DejaVu-fonts-copyright.txt)
# The help text opens in a tab of its own: the byte-order mark tells the browser it is UTF-8
# whatever type the server gives it.
file(READ ${HELP} help)
string(ASCII 239 187 191 bom)
string(SUBSTRING "${help}" 0 3 first)
if(NOT first STREQUAL bom)
  file(WRITE ${SITE}/Tarvelio.txt "${bom}${help}")
else()
  file(WRITE ${SITE}/Tarvelio.txt "${help}")
endif()

# The service worker keeps every file of this version under a name made from their contents
# (the page's sources among them): a new version is a new cache.
file(GLOB kept RELATIVE ${SITE} ${SITE}/*)
list(APPEND kept index.html tarvelio-page.js)
list(SORT kept)
set(digest "${VERSION}\n")
foreach(f IN LISTS kept)
  if(EXISTS ${SITE}/${f})
    file(SHA256 ${SITE}/${f} h)
  else()
    file(SHA256 ${PAGE}/${f} h)
  endif()
  string(APPEND digest "${f}:${h}\n")
endforeach()
file(SHA256 ${PAGE}/sw.js h)
string(SHA256 SITE_HASH "${digest}sw.js:${h}\n")
string(SUBSTRING ${SITE_HASH} 0 16 SITE_HASH)
# The program's digest: the service worker keeps the copy a first visit downloaded only when it
# is this one.
file(SHA256 ${SITE}/tarvelio.wasm WASM_SHA256)
set(SITE_FILES "")
foreach(f IN LISTS kept)
  string(APPEND SITE_FILES "  \"${f}\",\n")
endforeach()

# The loader shows its progress against the program's size.
file(SIZE ${PROGRAM}.wasm WASM_SIZE)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
configure_file(${PAGE}/tarvelio-page.js ${SITE}/tarvelio-page.js @ONLY)
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)

# Compressed copies of the files worth it, made to the same bytes on every build.
file(GLOB all RELATIVE ${SITE} ${SITE}/*)
foreach(f IN LISTS all)
  file(SIZE ${SITE}/${f} size)
  if(size GREATER 1400 AND NOT f MATCHES "\\.png$")
    execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${f} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${GZIP} -9 -n -f -k ${SITE}/${f} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(REMOVE ${ZIP})
file(GLOB packed RELATIVE ${SITE} ${SITE}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip -- ${packed}
                WORKING_DIRECTORY ${SITE} COMMAND_ERROR_IS_FATAL ANY)

# Cuts one embedded face down to the characters the program can draw from its own texts, run at
# build time (cmake -P) with:
#   FONT     the full face (.ttf)
#   OUT      the subset face to write
#   SOURCES  the program's source files, separated by "|"
#   SUBSET   the pyftsubset command (Debian package fonttools)
# Kept: printable ASCII (digits and letters a pupil types), the no-break spaces, and every
# character the sources write, as UTF-8, as escaped UTF-8 bytes (\xHH), or as \uXXXX,
# \UXXXXXXXX or QChar(0xXXXX). Anything else a pupil types is drawn from the platform's
# fallback fonts. Outlines, hinting, kerning, names and the face's declared Unicode ranges stay as
# they are, so captions keep their widths.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" sources "${SOURCES}")
set(codes 20-7E A0 202F)
set(text "")
string(ASCII 1 first_ascii)
string(ASCII 127 last_ascii)
foreach(source IN LISTS sources)
  file(READ "${source}" content)
  string(REGEX MATCHALL "\\\\u[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]" escapes "${content}")
  foreach(e IN LISTS escapes)
    string(SUBSTRING "${e}" 2 4 hex)
    list(APPEND codes ${hex})
  endforeach()
  string(REGEX MATCHALL "\\\\U[0-9A-Fa-f]+" escapes "${content}")
  foreach(e IN LISTS escapes)
    string(SUBSTRING "${e}" 2 -1 hex)
    list(APPEND codes ${hex})
  endforeach()
  string(REGEX MATCHALL "QChar\\(0x[0-9A-Fa-f]+\\)" escapes "${content}")
  foreach(e IN LISTS escapes)
    string(REGEX REPLACE "QChar\\(0x([0-9A-Fa-f]+)\\)" "\\1" hex "${e}")
    list(APPEND codes ${hex})
  endforeach()
  # Characters written as escaped UTF-8 bytes ("\xC3\xA0", as the model writes its texts).
  string(REGEX MATCHALL "(\\\\x[0-9A-Fa-f][0-9A-Fa-f])+" escapes "${content}")
  foreach(e IN LISTS escapes)
    string(REGEX MATCHALL "[0-9A-Fa-f][0-9A-Fa-f]" bytes "${e}")
    foreach(byte IN LISTS bytes)
      math(EXPR value "0x${byte}")
      string(ASCII ${value} character)
      string(APPEND text "${character}")
    endforeach()
  endforeach()
  # Characters written as UTF-8: every run of bytes outside ASCII, handed over as text.
  string(REGEX MATCHALL "[^${first_ascii}-${last_ascii}]+" runs "${content}")
  string(APPEND text ${runs})
endforeach()
list(REMOVE_DUPLICATES codes)
list(JOIN codes "," unicodes)
get_filename_component(out_dir "${OUT}" DIRECTORY)
set(text_file "${OUT}.characters.txt")
file(WRITE "${text_file}" "${text}")
execute_process(
  COMMAND "${SUBSET}" "${FONT}" "--output-file=${OUT}" "--unicodes=${unicodes}"
          "--text-file=${text_file}" --layout-features=* --legacy-kern --name-IDs=*
          --name-languages=* --name-legacy --no-prune-unicode-ranges --notdef-outline
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pyftsubset failed on ${FONT}")
endif()

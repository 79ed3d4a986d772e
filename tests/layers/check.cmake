# Builds each layer probe in the build tree BUILD_DIR and checks the outcome. PROBES is a
# comma-separated list of name:header entries; the target of a probe is layer_probe_<name>.
# A header "-" means the probe must compile; "!Base" means the probe must fail to compile because
# Base is a private base of the class it converts or calls through; any other header must be out
# of reach, so the probe must fail to compile because that header is not found.

string(REPLACE "," ";" probes "${PROBES}")
set(failures 0)
foreach(entry IN LISTS probes)
  string(REGEX REPLACE ":.*" "" probe "${entry}")
  string(REGEX REPLACE "^[^:]*:" "" header "${entry}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layer_probe_${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(header STREQUAL "-")
    if(result EQUAL 0)
      message(STATUS "ok: ${probe} compiles")
    else()
      message(SEND_ERROR "${probe} does not compile:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(header MATCHES "^!")
    string(SUBSTRING "${header}" 1 -1 base)
    string(REGEX MATCH
           "(‘|')${base}(’|') is (an inaccessible|not an accessible) base|private base class '${base}'|constrained by private inheritance"
           private "${output}")
    if(NOT result EQUAL 0 AND private)
      message(STATUS "ok: ${probe} fails, ${base} is a private base")
    elseif(result EQUAL 0)
      message(SEND_ERROR "${probe} compiled, but ${base} must be a private base")
      math(EXPR failures "${failures} + 1")
    else()
      message(SEND_ERROR "${probe} failed for another reason than a private ${base}:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(REGEX MATCH "${header}: No such file or directory|'${header}' file not found"
           missing "${output}")
    if(NOT result EQUAL 0 AND missing)
      message(STATUS "ok: ${probe} fails, ${header} is out of reach")
    elseif(result EQUAL 0)
      message(SEND_ERROR "${probe} compiled, but ${header} must be out of reach")
      math(EXPR failures "${failures} + 1")
    else()
      message(SEND_ERROR "${probe} failed for another reason than a missing ${header}:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer probe(s) did not behave as their layer requires")
endif()

# Fails when a C++ source of the project is not laid out as the repository's .clang-format
# says. SOURCE_DIR is the repository, CLANG_FORMAT the program.

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found (scripts/packages/format.txt lists it)")
endif()
set(sources)
foreach(folder IN ITEMS model ui forms app tests bench resources)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ source found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format would change these sources (run clang-format -i):\n${output}")
endif()
message(STATUS "${count} C++ sources laid out as .clang-format says")

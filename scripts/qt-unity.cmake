# Read by the configure step of both static Qts (CMAKE_PROJECT_INCLUDE, see qt-source.sh): a few
# of Qt's libraries are compiled as unity builds, their sources batched into a few files each,
# so that the headers they share are parsed once per batch instead of once per file.
#
# Only libraries where that is known to be sound: HarfBuzz, which is written to be built as one
# file (its own src/harfbuzz.cc), and, in the Windows Qt, the libraries built for the Qt Test
# programs alone or for nothing at all: Qt Test, the offscreen and minimal platforms and the
# two support libraries they bring. None of those is part of tarvelio.exe. Qt's own modules and
# the Windows platform plugin are left as they are: Qt 6.4 does not build them that way (some of
# their files define macros or helpers that would reach the next file of a batch).
include_guard(GLOBAL)
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tarvelio_qt_unity_builds)

function(tarvelio_qt_unity_builds)
  set(targets BundledHarfbuzz Test QOffscreenIntegrationPlugin QMinimalIntegrationPlugin
              FbSupportPrivate DeviceDiscoverySupportPrivate)
  foreach(target IN LISTS targets)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
  endforeach()
  # Two of its helpers have the same names as two of another logger's.
  if(TARGET Test)
    set_source_files_properties("${CMAKE_SOURCE_DIR}/src/testlib/qteamcitylogger.cpp"
                                TARGET_DIRECTORY Test PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

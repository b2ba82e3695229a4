# A folder's library: STATIC when it has sources, otherwise INTERFACE so that
# headers-only folders (and folders not written yet) link the same way.
function(_trevalo_make_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(trevalo_library name dir)
  _trevalo_make_library(${name} ${dir} ${ARGN})
endfunction()

function(trevalo_wx_library name dir)
  _trevalo_make_library(${name} ${dir} ${ARGN})
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
  else()
    target_link_libraries(${name} PUBLIC ${wxWidgets_LIBRARIES})
    # The toolkit's headers are most of every file's compile time.
    target_precompile_headers(${name} PRIVATE <wx/wx.h>)
  endif()
endfunction()

set(TREVALO_TEST_SHARDS 6 CACHE STRING "Processes each test program's tests are split into")

# One test program per folder of tests/: every *.cpp in it.
# Test helpers shared by several folders live in tests/support.
# WINDOWS: a window test program, with the toolkit harness
# (trevalo_test_support_wx). Its tests with "Clipboard", "Focus" or
# "Screenshot" in their names use what the whole display shares (clipboard,
# focus, a window manager) and run one at a time (RESOURCE_LOCK
# trevalo_display); they carry the label "display", so the test script runs
# them after the others, when no other window is on the display.
function(trevalo_tests name dir)
  cmake_parse_arguments(ARG "WINDOWS" "" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(_srcs)
    add_executable(${name} ${_srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} trevalo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE TREVALO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                               TREVALO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    # GoogleTest's (and the toolkit's) headers compiled once per program.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    if(TREVALO_SANITIZE)
      # The tests' own files unoptimised: their assertion macros make
      # optimising them under the sanitizers the larger part of the build,
      # while the code under test (the libraries) keeps -O1.
      target_compile_options(${name} PRIVATE -O0)
    endif()
    # The tests run in shards (GoogleTest's GTEST_TOTAL_SHARDS and
    # GTEST_SHARD_INDEX), one process per shard: starting a sanitized
    # program, and the toolkit in a window program, costs more than most
    # single tests, so one process per test would spend most of the run
    # starting programs. `<program> --gtest_filter=...` runs single tests.
    set(_filter "")
    if(ARG_WINDOWS)
      target_precompile_headers(${name} PRIVATE <wx/wx.h>)
      target_link_libraries(${name} PRIVATE trevalo_test_support_wx)
      set(_display_tests "*Clipboard*:*Focus*:*Screenshot*")
      set(_filter "--gtest_filter=-${_display_tests}")
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                           TEST_FILTER "${_display_tests}" PROPERTIES TIMEOUT 600 RESOURCE_LOCK trevalo_display
                           LABELS display)
    endif()
    math(EXPR _last "${TREVALO_TEST_SHARDS} - 1")
    foreach(_shard RANGE ${_last})
      add_test(NAME ${name}/${_shard} COMMAND ${name} ${_filter})
      set_tests_properties(${name}/${_shard} PROPERTIES TIMEOUT 900
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${TREVALO_TEST_SHARDS};GTEST_SHARD_INDEX=${_shard}")
    endforeach()
  endif()
endfunction()

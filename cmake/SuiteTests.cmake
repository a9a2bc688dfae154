# glv_suite_tests(<target> [ENVIRONMENT <var=value>...] [WORKING_DIRECTORY <dir>] [SECONDS_PER_TEST <s>]
#                 [ELSEWHERE <regex>])
#
# Adds one CTest test per test suite of a test program: the program run with
# --gtest_filter=<suite>.*, named after the suite. A process per suite rather than per test, because a
# sanitized test program takes about a second to start and to end, longer than most of its tests;
# for the same reason suites measured as short (tests/test-costs.txt) share a process, the entry
# named after them all joined by '+' (see ListSuites.cmake).
# The suites are listed from the built program after each link, as gtest_discover_tests does; a
# suite's time limit is SECONDS_PER_TEST (300 by default) times its number of tests.
# A program whose tests need a process each (the real back end starts once a process) keeps
# gtest_discover_tests. A cross build lists and runs the program through CMAKE_CROSSCOMPILING_EMULATOR.
# Suites whose names match ELSEWHERE get no entry: other entries of the program run them.
function(glv_suite_tests target)
  cmake_parse_arguments(S "" "WORKING_DIRECTORY;SECONDS_PER_TEST;ELSEWHERE" "ENVIRONMENT" ${ARGN})
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "glv_suite_tests: unexpected arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT S_SECONDS_PER_TEST)
    set(S_SECONDS_PER_TEST 300)
  endif()
  set(settings "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_settings.cmake")
  set(tests "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(WRITE "${settings}"
       "set(SUITE_ENVIRONMENT [==[${S_ENVIRONMENT}]==])\n"
       "set(SUITE_WORKING_DIRECTORY [==[${S_WORKING_DIRECTORY}]==])\n"
       "set(SUITE_SECONDS_PER_TEST ${S_SECONDS_PER_TEST})\n"
       "set(SUITE_ELSEWHERE [==[${S_ELSEWHERE}]==])\n"
       "set(SUITE_COSTS [==[${CMAKE_SOURCE_DIR}/tests/test-costs.txt]==])\n")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "SETTINGS=${settings}"
                             -D "EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                             -D "OUT=${tests}" -P "${CMAKE_SOURCE_DIR}/cmake/ListSuites.cmake"
                     BYPRODUCTS "${tests}" VERBATIM)
  # The list follows the measured costs and the script that packs by them: either changed, the
  # program is linked again and its suites listed anew.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tests/test-costs.txt"
                                                             "${CMAKE_SOURCE_DIR}/cmake/ListSuites.cmake")
  # CTest reads the list once it exists; until the program is built, a test says so.
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(WRITE "${include}"
       "if(EXISTS [==[${tests}]==])\n  include([==[${tests}]==])\nelse()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

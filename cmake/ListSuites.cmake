# Run by glv_suite_tests after a test program is linked: writes OUT, a CTest file with one test per
# suite of PROGRAM, with the settings in SETTINGS; a cross build's PROGRAM runs under EMULATOR.
include("${SETTINGS}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${errors}")
endif()

# Suite lines start at the margin and end their name with '.'; test lines are indented.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(emulator "")
foreach(word IN LISTS EMULATOR)
  string(APPEND emulator "[==[${word}]==] ")
endforeach()
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [A-Za-z0-9_/]" AND suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

set(text "# Written by ListSuites.cmake from ${PROGRAM} --gtest_list_tests; do not edit.\n")
foreach(suite IN LISTS suites)
  math(EXPR seconds "${count_${suite}} * ${SUITE_SECONDS_PER_TEST}")
  string(APPEND text "add_test([==[${suite}]==] ${emulator}[==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
         "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${seconds} ENVIRONMENT [==[${SUITE_ENVIRONMENT}]==]")
  if(SUITE_WORKING_DIRECTORY)
    string(APPEND text " WORKING_DIRECTORY [==[${SUITE_WORKING_DIRECTORY}]==]")
  endif()
  string(APPEND text ")\n")
endforeach()
file(WRITE "${OUT}" "${text}")

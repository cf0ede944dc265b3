# Writes the ctest entries of one Qt Test binary split by test function (MODE functions) or by
# data row (MODE rows), as the binary itself lists them (-functions, -datatags), into OUTPUT.
# Run after each link of the binary (kx_register_test ... SPLIT in tests/CMakeLists.txt).
# Takes NAME, BINARY, RUNNER (support/isolated.sh), MODE, OUTPUT, WORKING_DIRECTORY, TIMEOUT,
# COST, LABELS and ENVIRONMENT (both ;-lists, escaped as |).
string(REPLACE "|" ";" LABELS "${LABELS}")
string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
if(MODE STREQUAL "rows")
  set(listing -datatags)
else()
  set(listing -functions)
endif()
# Only listed: no leak check of a process that runs no test.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${RUNNER} ${BINARY} ${listing}
  OUTPUT_VARIABLE listed RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BINARY} ${listing} failed (${result}): ${errors}")
endif()

set(entries "")
string(REPLACE "\n" ";" lines "${listed}")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(MODE STREQUAL "rows")
    # "Class function [tag]": the tag may hold spaces.
    if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.+))?$")
      message(FATAL_ERROR "${BINARY}: cannot read the row \"${line}\"")
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(tag "${CMAKE_MATCH_3}")
  else()
    # "function()"
    string(REGEX REPLACE "\\(\\)$" "" function "${line}")
    set(tag "")
  endif()
  if(tag STREQUAL "")
    set(selector "${function}")
    set(entry "${NAME}.${function}")
  else()
    set(selector "${function}:${tag}")
    string(REGEX REPLACE "[^A-Za-z0-9_-]+" "_" suffix "${tag}")
    set(entry "${NAME}.${function}.${suffix}")
  endif()
  string(APPEND entries "add_test([==[${entry}]==] [==[${RUNNER}]==] [==[${BINARY}]==] "
                        "[==[${selector}]==])\n"
                        "set_tests_properties([==[${entry}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${COST} "
                        "LABELS [==[${LABELS}]==] WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
  if(ENVIRONMENT)
    string(APPEND entries "set_tests_properties([==[${entry}]==] PROPERTIES "
                          "ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  endif()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "${BINARY} lists no test function")
endif()
file(WRITE "${OUTPUT}" "${entries}")

# Runs one suite (or one shard of it) and fails unless its report names every
# test the suite lists: a test that ends the process early, even with status
# 0, must not let the rest of its suite go unrun unnoticed.
# Takes TEST_EXECUTABLE, SUITE, XML, EXPECTED (tests this shard must report).
file(REMOVE "${XML}")
execute_process(COMMAND "${TEST_EXECUTABLE}" "--gtest_filter=${SUITE}.*" "--gtest_output=xml:${XML}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SUITE}: the test program ended with ${status}")
endif()
if(NOT EXISTS "${XML}")
  message(FATAL_ERROR "${SUITE}: the test program ended without its report; some tests never ran")
endif()
file(READ "${XML}" report LIMIT 4096)
if(NOT report MATCHES "<testsuites tests=\"([0-9]+)\"")
  message(FATAL_ERROR "${SUITE}: the report ${XML} names no test count")
endif()
set(reported "${CMAKE_MATCH_1}")
if(NOT reported EQUAL EXPECTED)
  message(FATAL_ERROR "${SUITE}: the report names ${reported} tests, the suite lists ${EXPECTED}")
endif()

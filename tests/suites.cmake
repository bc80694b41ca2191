# Run after the test program is built: registers one CTest entry per
# GoogleTest suite (or per shard of a long one). Each process pays Qt's and the CJK faces' start-up once, so
# a suite of two hundred tests costs one start, not two hundred. A failing
# suite's output names its failing tests; every suite leaves a report in
# XML_DIR that lists the tests it skipped.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(counts "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
    list(APPEND counts 0)
  elseif(line MATCHES "^  [A-Za-z_]" AND suites)
    list(LENGTH counts n)
    math(EXPR last "${n} - 1")
    list(GET counts ${last} c)
    math(EXPR c "${c} + 1")
    list(REMOVE_AT counts ${last})
    list(APPEND counts ${c})
  endif()
endforeach()
set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC")
set(script "")
# A long suite runs in shards of about forty tests, so that it does not hold
# the whole run up on one core.
foreach(suite count IN ZIP_LISTS suites counts)
  string(MAKE_C_IDENTIFIER "${suite}" report)
  math(EXPR shards "(${count} + 39) / 40")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(name "${suite}")
    set(env "${environment}")
    set(xml "${report}")
    if(shards GREATER 1)
      math(EXPR number "${shard} + 1")
      set(name "${suite}[${number}/${shards}]")
      string(APPEND env ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      set(xml "${report}_${number}")
    endif()
    math(EXPR cost "${count} / ${shards}")
    # GoogleTest gives shard i the tests whose place in the list is i modulo the shard count.
    math(EXPR expected "(${count} - ${shard} + ${shards} - 1) / ${shards}")
    string(APPEND script
      "add_test([=[${name}]=] [=[${CMAKE_COMMAND}]=] [=[-DTEST_EXECUTABLE=${TEST_EXECUTABLE}]=] [=[-DSUITE=${suite}]=] "
      "[=[-DXML=${XML_DIR}/${xml}.xml]=] [=[-DEXPECTED=${expected}]=] -P [=[${RUNNER}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${env}]=] COST ${cost})\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")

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
# Per suite, its tests in listed order after a ":": 1 for one that runs, 0
# for one GoogleTest disables (its suite's or its own name begins "DISABLED_").
set(suites "")
set(kinds "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
    set(suiteDisabled 0)
    if(CMAKE_MATCH_1 MATCHES "(^|/)DISABLED_")
      set(suiteDisabled 1)
    endif()
    list(APPEND kinds ":")
  elseif(line MATCHES "^  ([A-Za-z_][^ ]*)" AND suites)
    set(kind 1)
    if(suiteDisabled OR CMAKE_MATCH_1 MATCHES "(^|/)DISABLED_")
      set(kind 0)
    endif()
    list(POP_BACK kinds current)
    list(APPEND kinds "${current}${kind}")
  endif()
endforeach()
set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC")
set(script "")
# A long suite runs in shards of about twenty tests that run, so that it does
# not hold the whole run up on one core; a suite of long scans (ALONE), in a
# shard per test.
foreach(suite tests IN ZIP_LISTS suites kinds)
  string(MAKE_C_IDENTIFIER "${suite}" report)
  string(SUBSTRING "${tests}" 1 -1 tests)
  string(REPLACE "0" "" runnable "${tests}")
  string(LENGTH "${runnable}" runnable)
  math(EXPR shards "(${runnable} + 19) / 20")
  if(DEFINED ALONE AND suite MATCHES "${ALONE}")
    set(shards ${runnable})
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  # What each shard's report counts, as GoogleTest deals the tests out: the
  # n-th test that runs goes to shard n modulo the shard count; a disabled
  # test takes no turn, and is reported (never run) by the shard whose turn
  # it is.
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(reported_${shard} 0)
  endforeach()
  set(turn 0)
  string(REGEX MATCHALL "." tests "${tests}")
  foreach(kind IN LISTS tests)
    math(EXPR shard "${turn} % ${shards}")
    math(EXPR reported_${shard} "${reported_${shard}} + 1")
    math(EXPR turn "${turn} + ${kind}")
  endforeach()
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
    math(EXPR cost "${runnable} / ${shards}")
    string(APPEND script
      "add_test([=[${name}]=] [=[${CMAKE_COMMAND}]=] [=[-DTEST_EXECUTABLE=${TEST_EXECUTABLE}]=] [=[-DSUITE=${suite}]=] "
      "[=[-DXML=${XML_DIR}/${xml}.xml]=] [=[-DEXPECTED=${reported_${shard}}]=] -P [=[${RUNNER}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${env}]=] COST ${cost})\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")

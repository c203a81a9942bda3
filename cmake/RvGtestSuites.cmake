# GoogleTest suites as ctest entries of their own, so that a failing suite shows by name.
#
# Run by the build after a test executable links (cmake -P, RV_EXE and RV_LIST set): the executable's
# --gtest_list_tests is kept in RV_LIST.
#
# Included by ctest when it reads the tests (TEST_INCLUDE_FILES, see rv_gtest_suites in
# tests/CMakeLists.txt; RV_NAME, RV_EXE, RV_LIST, RV_FILTER, RV_ENVIRONMENT, RV_LOCK, RV_LABELS set): one
# entry <RV_NAME>.<suite> per suite that the gtest filter RV_FILTER ("*" or "*-A.b:C.*") leaves a case of,
# running the executable on that suite's cases (through RV_LAUNCHER when one is set: the X server's).
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${RV_EXE}" --gtest_list_tests
    OUTPUT_FILE "${RV_LIST}.new" RESULT_VARIABLE izid)
  if(NOT izid EQUAL 0)
    file(REMOVE "${RV_LIST}" "${RV_LIST}.new")
    message(FATAL_ERROR "${RV_EXE} --gtest_list_tests: ${izid}")
  endif()
  file(RENAME "${RV_LIST}.new" "${RV_LIST}")
  return()
endif()

# One entry: the executable run on the cases of `filter`, with the environment, lock and labels.
function(rv_vnos ime filter)
  add_test("${ime}" ${RV_LAUNCHER} "${RV_EXE}" "--gtest_filter=${filter}")
  set_tests_properties("${ime}" PROPERTIES ENVIRONMENT "${RV_ENVIRONMENT}" RESOURCE_LOCK "${RV_LOCK}")
  if(RV_LABELS)
    set_tests_properties("${ime}" PROPERTIES LABELS "${RV_LABELS}")
  endif()
endfunction()

# A run of the whole executable as one entry (WHOLE): the cases of a mode that repeats suites already
# listed by name, where a process per suite would cost more than the names are worth.
if(RV_WHOLE)
  rv_vnos("${RV_NAME}" "${RV_FILTER}")
  return()
endif()

if(NOT EXISTS "${RV_LIST}")
  # The executable is not built (a build of other targets only): one entry that fails and says so.
  add_test("${RV_NAME}_NOT_BUILT" "${RV_NAME}_NOT_BUILT")
  return()
endif()

# The cases the filter leaves out: whole suites ("Suite.*") and single cases ("Suite.Case").
set(izlocena "")
set(izlocene_skupine "")
set(izlocene_vrste "")
if(RV_FILTER MATCHES "-(.*)$")
  set(izlocena "-${CMAKE_MATCH_1}")
  string(REPLACE ":" ";" vzorci "${CMAKE_MATCH_1}")
  foreach(v IN LISTS vzorci)
    if(v MATCHES "^(.*)\\.\\*$")
      list(APPEND izlocene_skupine "${CMAKE_MATCH_1}")
    else()
      list(APPEND izlocene_vrste "${v}")
    endif()
  endforeach()
endif()

# The list read as text: a parameter printed after a case ("  # GetParam() = [a = 1") may hold a bracket
# or a semicolon that would join or split CMake's list items and drop the suites after it, so the
# printed parameters go before the lines are split.
file(READ "${RV_LIST}" tekst)
string(REGEX REPLACE "[ ]+#[^\n]*" "" tekst "${tekst}")
string(REPLACE ";" "" tekst "${tekst}")
string(REPLACE "\n" ";" vrstice "${tekst}")
set(skupine "")
set(skupina "")
foreach(v IN LISTS vrstice)
  # A suite's line starts at the margin ("Suite.", "Prefix/Suite.  # TypeParam = ..."); its cases are indented.
  if(v MATCHES "^([^ #][^ ]*)\\.")
    set(skupina "${CMAKE_MATCH_1}")
    list(FIND izlocene_skupine "${skupina}" izlocena_skupina)
  elseif(v MATCHES "^  ([^ ]+)" AND NOT skupina STREQUAL "" AND izlocena_skupina EQUAL -1)
    list(FIND izlocene_vrste "${skupina}.${CMAKE_MATCH_1}" izlocena_vrsta)
    list(FIND skupine "${skupina}" ze)
    if(izlocena_vrsta EQUAL -1 AND ze EQUAL -1)
      list(APPEND skupine "${skupina}")
    endif()
  endif()
endforeach()

foreach(s IN LISTS skupine)
  rv_vnos("${RV_NAME}.${s}" "${s}.*${izlocena}")
endforeach()

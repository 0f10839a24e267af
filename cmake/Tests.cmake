# Every test is registered here, through kesru_test (GoogleTest executables)
# or kesru_add_test (scripts and suites), and each gets the time limit of its
# kind. ctest stops a test that runs past its limit, reports that one test as
# "Timeout" and goes on with the rest, so a hang (a pipe nobody drains, a
# deadlock, a window that never comes) costs one test its limit instead of
# stopping the run.
#
# The limits are several times the longest run of each kind measured on the
# project's machines, two shared cores with other builds and runs beside:
# long enough that only a hang reaches them, short enough that a hang is
# seen within minutes. Seconds:
#   native_case   a GoogleTest case run natively; longest 4 s (a producer's
#                 document rendered by ddjvu before and after)
#   wine_case     a GoogleTest case run under Wine; longest 20 s (200 tool
#                 runs counting handles), 8 s for three starts of kesru.exe
#   wine_script   a script running Windows programs under Wine, or a test on
#                 a virtual screen of its own whose new Wine prefix takes
#                 about 10 s to make
#   suite         an end-to-end suite: the real programs driven on a virtual
#                 display; longest 70 s (test_drops)
#   script        a script running native programs: the tool's examples,
#                 about 13 runs of kestrune; longest 3 s
#   packaging     installing or packing into temporary folders, with lintian
#                 and completion in three shells; longest 21 s before those,
#                 230 s with them while four builds shared the two cores
#   fuzz          the short fuzzing pass: 8 s per fuzzer, three fuzzers
#   sweep         the tool's short fault sweep: about 820 runs under the
#                 fault injector, on a file system in memory where there is
#                 one; longest 45 s (75 s on the disk)
#   check         a check of the sources, about 1 s
set(KESRU_TIME_LIMIT_native_case 60)
set(KESRU_TIME_LIMIT_wine_case 120)
set(KESRU_TIME_LIMIT_wine_script 240)
set(KESRU_TIME_LIMIT_suite 600)
set(KESRU_TIME_LIMIT_script 60)
set(KESRU_TIME_LIMIT_packaging 600)
set(KESRU_TIME_LIMIT_fuzz 120)
set(KESRU_TIME_LIMIT_sweep 300)
set(KESRU_TIME_LIMIT_check 60)

function(kesru_time_limit kind result)
    if(NOT DEFINED KESRU_TIME_LIMIT_${kind})
        message(FATAL_ERROR "no time limit for tests of the kind \"${kind}\" (cmake/Tests.cmake)")
    endif()
    set(${result} ${KESRU_TIME_LIMIT_${kind}} PARENT_SCOPE)
endfunction()

# Every test is labelled by the area of its folder, so that one area runs on
# its own (ctest -L tool): tool (tests/tool), front-end (the front end's
# areas), e2e, packaging, docs (the documents' diagrams), style (the code's
# format, checked in tests/ itself), and also wine for what runs our
# Windows programs under Wine: the whole Windows build, and the end-to-end
# suites.
function(kesru_test_labels result)
    file(RELATIVE_PATH area ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    if(area STREQUAL "")
        set(labels style)
    elseif(area MATCHES "^(tool|packaging|docs)$")
        set(labels ${area})
    elseif(area STREQUAL "e2e")
        set(labels e2e wine)
    elseif(area MATCHES "^(core|elements|options|processing|resources|shell|status|win32)$")
        set(labels front-end)
    else()
        message(FATAL_ERROR "no label for the tests of \"${area}\" (cmake/Tests.cmake)")
    endif()
    if(WIN32)
        list(APPEND labels wine)
    endif()
    list(REMOVE_DUPLICATES labels)
    set(${result} ${labels} PARENT_SCOPE)
endfunction()

# A test that runs a command: kesru_add_test(NAME KIND COMMAND ARG...).
function(kesru_add_test name kind)
    kesru_time_limit(${kind} limit)
    kesru_test_labels(labels)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${limit} LABELS "${labels}")
endfunction()

# A test that this machine cannot build for want of a tool still stands,
# and fails saying what is missing: a skipped check would let a run pass
# without it. kesru_missing_tool_test(NAME KIND WHY).
function(kesru_missing_tool_test name kind why)
    kesru_add_test(${name} ${kind} sh -c "echo 'FAIL: ${why}' >&2 && exit 1")
endfunction()

# Test executables: gtest cases are discovered when ctest runs, so a Windows
# build needs Wine only for testing, not for building. Each case is a test of
# its own, with its own limit.
function(kesru_test target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest_main kesru_test_support)
    if(WIN32)
        kesru_time_limit(wine_case limit)
    else()
        kesru_time_limit(native_case limit)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${limit})
    # The cases are only known when ctest runs, so they take their labels
    # from their folder (a list would not pass through PROPERTIES whole).
    kesru_test_labels(labels)
    set_property(DIRECTORY PROPERTY LABELS ${labels})
endfunction()

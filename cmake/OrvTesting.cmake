# How long a test of each label may run before CTest fails it, in seconds: a hung unit test fails
# in seconds, not after the longest end-to-end test's allowance. unit: no line, no program;
# window: a window with the manual clock; pty: the serial link on a pseudo-terminal, no
# simulator; e2e: the real programs against a simulator; wine-peer: a Windows build's test with a
# native peer. The sanitizer trees and Wine run the same tests slower (on a 2-core machine several
# times slower), so their limits are ORV_TEST_TIMEOUT_FACTOR times these.
set(ORV_TEST_TIMEOUT_unit 30)
set(ORV_TEST_TIMEOUT_window 60)
set(ORV_TEST_TIMEOUT_pty 60)
set(ORV_TEST_TIMEOUT_e2e 300)
set(ORV_TEST_TIMEOUT_wine-peer 300)
if(ORV_SANITIZE OR WIN32)
    set(orv_default_timeout_factor 4)
else()
    set(orv_default_timeout_factor 1)
endif()
set(ORV_TEST_TIMEOUT_FACTOR ${orv_default_timeout_factor} CACHE STRING
    "Factor on the tests' time-outs per label (4 in sanitizer and Windows builds)")

# orv_add_test(NAME name LABEL unit|window|pty|e2e|wine-peer SOURCES ... LIBS ... [ENV ...])
# One GoogleTest binary is one CTest entry, labelled by kind. Nothing when BUILD_TESTING is off.
function(orv_add_test)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    # Each test keeps what the programs remember per user in a folder of its own, emptied before
    # every run, never in the developer's settings.
    set(env ${T_ENV} XDG_CONFIG_HOME=${ORV_TEST_SETTINGS_DIR}/${T_NAME})
    if(T_LABEL STREQUAL "window" OR T_LABEL STREQUAL "e2e")
        list(APPEND env QT_QPA_PLATFORM=offscreen)
    endif()
    if(NOT DEFINED ORV_TEST_TIMEOUT_${T_LABEL})
        message(FATAL_ERROR "orv_add_test(${T_NAME}): no time-out for label ${T_LABEL}")
    endif()
    math(EXPR timeout "${ORV_TEST_TIMEOUT_${T_LABEL}} * ${ORV_TEST_TIMEOUT_FACTOR}")
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${timeout}
        ENVIRONMENT "${env}" FIXTURES_REQUIRED orv_test_settings)
endfunction()

# orv_shard_test(TEST name SHARDS n): the test's cases run as n CTest entries, the test itself
# and name/2 ... name/n (GoogleTest's sharding: each runs every n-th case), so that a long test
# of many cases runs in parallel instead of setting the suite's wall time alone. The entries
# keep the test's properties.
function(orv_shard_test)
    cmake_parse_arguments(T "" "TEST;SHARDS" "" ${ARGN})
    if(NOT TEST ${T_TEST})
        return()
    endif()
    foreach(property LABELS TIMEOUT ENVIRONMENT FIXTURES_REQUIRED SKIP_REGULAR_EXPRESSION)
        get_test_property(${T_TEST} ${property} value_${property})
    endforeach()
    set_property(TEST ${T_TEST} APPEND PROPERTY ENVIRONMENT
        GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=0)
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE 1 ${last})
        math(EXPR number "${index} + 1")
        set(shard ${T_TEST}/${number})
        add_test(NAME ${shard} COMMAND ${T_TEST})
        set_tests_properties(${shard} PROPERTIES LABELS "${value_LABELS}"
            TIMEOUT ${value_TIMEOUT} FIXTURES_REQUIRED "${value_FIXTURES_REQUIRED}"
            ENVIRONMENT "${value_ENVIRONMENT};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
        # A test skipped in this build (orv_add_skipped_test) is skipped in each of its shards.
        if(value_SKIP_REGULAR_EXPRESSION)
            set_tests_properties(${shard} PROPERTIES
                SKIP_REGULAR_EXPRESSION "${value_SKIP_REGULAR_EXPRESSION}")
        endif()
    endforeach()
endfunction()

# orv_add_scale_variants(TEST name SCALES s ...): the window test runs again at each display scale
# as name/scale-s (Qt's QT_SCALE_FACTOR), with the test's properties and a settings folder of its
# own. Nothing in a Windows build: scripts/test-windows.sh runs the test at each system DPI.
function(orv_add_scale_variants)
    cmake_parse_arguments(T "" "TEST" "SCALES" ${ARGN})
    if(WIN32 OR NOT TEST ${T_TEST})
        return()
    endif()
    foreach(property LABELS TIMEOUT ENVIRONMENT FIXTURES_REQUIRED)
        get_test_property(${T_TEST} ${property} value_${property})
    endforeach()
    foreach(scale ${T_SCALES})
        set(name ${T_TEST}/scale-${scale})
        add_test(NAME ${name} COMMAND ${T_TEST})
        set_tests_properties(${name} PROPERTIES LABELS "${value_LABELS}"
            TIMEOUT ${value_TIMEOUT} FIXTURES_REQUIRED "${value_FIXTURES_REQUIRED}"
            ENVIRONMENT "${value_ENVIRONMENT};QT_SCALE_FACTOR=${scale};XDG_CONFIG_HOME=${ORV_TEST_SETTINGS_DIR}/${T_TEST}-${scale}")
    endforeach()
endfunction()

# The folder of the tests' settings (see orv_add_test), and the test that empties it before the
# tests of a run that use it (CTest runs it first whichever tests are picked); called once, from
# the top folder.
set(ORV_TEST_SETTINGS_DIR ${CMAKE_BINARY_DIR}/test-settings)
function(orv_add_test_settings_reset)
    add_test(NAME orv_test_settings_reset
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORV_TEST_SETTINGS_DIR})
    set_tests_properties(orv_test_settings_reset PROPERTIES FIXTURES_SETUP orv_test_settings)
endfunction()

# orv_add_skipped_test(NAME name LABEL kind REASON text): a test of that name that is skipped with
# the reason, in place of a test file this build cannot run, so that it is never silently left out.
function(orv_add_skipped_test)
    cmake_parse_arguments(T "" "NAME;LABEL;REASON" "" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_skipped.cpp)
    string(REPLACE "\"" "\\\"" reason "${T_REASON}")
    file(CONFIGURE OUTPUT ${source} CONTENT "#include <gtest/gtest.h>\n\n\
TEST(NotInThisBuild, ${T_NAME}) {\n    GTEST_SKIP() << \"${reason}\";\n}\n")
    orv_add_test(NAME ${T_NAME} LABEL ${T_LABEL} SOURCES ${source})
    if(TEST ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endif()
endfunction()

# orv_add_tests(PREFIX name LABEL kind LIBS ... [POSIX_ONLY stem ... [POSIX_ONLY_REASON text]]
#               [QT_ONLY stem ... QT_ONLY_REASON text] [NATIVE_ONLY stem ... NATIVE_ONLY_REASON
#               text]): every *_test.cpp of the current folder becomes the test binary
# PREFIX_<file>, so modules add tests by adding files. In a Windows build the files named by
# POSIX_ONLY (without .cpp; they need POSIX calls), by QT_ONLY (they look inside the Qt widgets)
# and by NATIVE_ONLY (they could run under Wine but are left to the native build, for time)
# become tests of the same name that are skipped with their reason.
function(orv_add_tests)
    cmake_parse_arguments(T "" "PREFIX;LABEL;POSIX_ONLY_REASON;QT_ONLY_REASON;NATIVE_ONLY_REASON"
        "LIBS;ENV;POSIX_ONLY;QT_ONLY;NATIVE_ONLY" ${ARGN})
    if(NOT T_POSIX_ONLY_REASON)
        set(T_POSIX_ONLY_REASON "needs POSIX calls (Linux build only)")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        if(WIN32 AND stem IN_LIST T_POSIX_ONLY)
            orv_add_skipped_test(NAME ${T_PREFIX}_${stem} LABEL ${T_LABEL}
                REASON "${T_POSIX_ONLY_REASON}")
        elseif(WIN32 AND stem IN_LIST T_QT_ONLY)
            orv_add_skipped_test(NAME ${T_PREFIX}_${stem} LABEL ${T_LABEL}
                REASON "${T_QT_ONLY_REASON}")
        elseif(WIN32 AND stem IN_LIST T_NATIVE_ONLY)
            orv_add_skipped_test(NAME ${T_PREFIX}_${stem} LABEL ${T_LABEL}
                REASON "${T_NATIVE_ONLY_REASON}")
        else()
            orv_add_test(NAME ${T_PREFIX}_${stem} LABEL ${T_LABEL} SOURCES ${source}
                LIBS ${T_LIBS} ENV ${T_ENV})
        endif()
    endforeach()
endfunction()

# orv_test_uses_simulator(TEST test SIMULATOR acu-sim|boot-sim DEFINE NAME): the test starts the
# simulator from the path in the macro NAME. Natively that is the simulator of this build. A
# Windows build has no simulators: its test runs under Wine and has the native process-launcher
# start the native build's simulator (NAME holds its path relative to that build), so the test
# is labelled wine-peer and scripts/test-windows.sh runs it with the launcher.
function(orv_test_uses_simulator)
    cmake_parse_arguments(T "" "TEST;SIMULATOR;DEFINE" "" ${ARGN})
    if(NOT TARGET ${T_TEST})
        return()
    endif()
    if(WIN32)
        string(REPLACE "-sim" "" folder ${T_SIMULATOR})
        target_compile_definitions(${T_TEST} PRIVATE
            ${T_DEFINE}="simulators/${folder}/${T_SIMULATOR}")
        set_property(TEST ${T_TEST} APPEND PROPERTY LABELS wine-peer)
    else()
        target_compile_definitions(${T_TEST} PRIVATE ${T_DEFINE}="$<TARGET_FILE:${T_SIMULATOR}>")
        add_dependencies(${T_TEST} ${T_SIMULATOR})
    endif()
endfunction()

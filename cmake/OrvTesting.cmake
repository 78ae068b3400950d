# orv_add_test(NAME name LABEL unit|window|e2e SOURCES ... LIBS ... [ENV ...])
# One GoogleTest binary is one CTest entry, labelled by kind.
function(orv_add_test)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(env ${T_ENV})
    if(T_LABEL STREQUAL "window" OR T_LABEL STREQUAL "e2e")
        list(APPEND env QT_QPA_PLATFORM=offscreen)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
    if(env)
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    endif()
endfunction()

# orv_add_tests(PREFIX name LABEL kind LIBS ... [POSIX_ONLY stem ...]): every *_test.cpp of the
# current folder becomes the test binary PREFIX_<file>, so modules add tests by adding files.
# The files named by POSIX_ONLY (without .cpp) need POSIX calls and are left out of Windows builds.
function(orv_add_tests)
    cmake_parse_arguments(T "" "PREFIX;LABEL" "LIBS;ENV;POSIX_ONLY" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        if(WIN32 AND stem IN_LIST T_POSIX_ONLY)
            continue()
        endif()
        orv_add_test(NAME ${T_PREFIX}_${stem} LABEL ${T_LABEL} SOURCES ${source}
            LIBS ${T_LIBS} ENV ${T_ENV})
    endforeach()
endfunction()

# GoogleTest: the installed package where there is one; otherwise (a cross build, which cannot
# link the build machine's libraries, or a Windows machine without the package) GoogleTest's
# sources built as part of the project: Debian's googletest source package by default
# (/usr/src/googletest), or a checkout named by ORV_GTEST_SOURCE_DIR.
set(ORV_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources for builds without an installed GoogleTest")

if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
    if(GTest_FOUND)
        return()
    endif()
endif()

if(NOT EXISTS ${ORV_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest: no installed package and no sources in "
                        "ORV_GTEST_SOURCE_DIR=${ORV_GTEST_SOURCE_DIR} (Debian: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# The MSVC runtime of the project (GoogleTest would pick the static one by default).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ORV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest 1.12 names its targets GTest::... itself; older sources do not.
foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()

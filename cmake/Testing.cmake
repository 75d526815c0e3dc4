# drovane_add_test(<name> SOURCES ... LIBS ...): one GoogleTest program per module, run by ctest.
# Test programs live in build/<preset>/tests and find the program folder's libraries through their RPATH.
#
# ctest runs one process per test suite (a gtest filter "Suite.*"), not one per test: most tests take a
# fraction of a second, and starting a Qt program under the sanitizers costs about as much again, so a
# process per test spent most of the test run starting processes. The suites are listed after each build
# of the program (cmake/ListSuites.cmake), as gtest_discover_tests lists tests.
include(CTest)
find_package(GTest REQUIRED)

set(DROVANE_LIST_SUITES ${CMAKE_CURRENT_LIST_DIR}/ListSuites.cmake)

function(drovane_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        BUILD_RPATH "${DROVANE_BIN_DIR}")

    set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    set(environment "QT_QPA_PLATFORM=offscreen;DROVANE_BIN_DIR=${DROVANE_BIN_DIR};DROVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D OUTPUT=${suites_file}
                -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D "ENVIRONMENT=${environment}"
                -D "PROPERTIES=${ARG_PROPERTIES}" -P ${DROVANE_LIST_SUITES}
        BYPRODUCTS ${suites_file}
        VERBATIM)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${include_file}
         "if(EXISTS \"${suites_file}\")\n  include(\"${suites_file}\")\nelse()\n"
         "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

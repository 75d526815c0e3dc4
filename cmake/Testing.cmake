# drovane_add_test(<name> SOURCES ... LIBS ...): one GoogleTest program per module, run by ctest.
# Test programs live in build/<preset>/tests and find the program folder's libraries through their RPATH.
include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

function(drovane_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        BUILD_RPATH "${DROVANE_BIN_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DROVANE_BIN_DIR=${DROVANE_BIN_DIR};DROVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                   ${ARG_PROPERTIES})
endfunction()

# Run after a test program is built: lists its test suites and writes one ctest test per suite.
#   -D PROGRAM=<test program> -D OUTPUT=<ctest file> -D WORKING_DIRECTORY=<dir>
#   -D ENVIRONMENT=<a;b;...> -D PROPERTIES=<extra test properties, as set_tests_properties takes them>
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

get_filename_component(program ${PROGRAM} NAME)
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE ";" " " properties "${PROPERTIES}")
set(content "")
foreach(line IN LISTS lines)
    # A suite's line starts in column 0 and ends with a dot; its tests are indented below it. A typed or
    # parameterised suite carries a comment after the dot.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite ${CMAKE_MATCH_1})
        # Two programs may hold suites of one name: the test is named after both.
        set(test "${program}:${suite}")
        string(APPEND content
               "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
               "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
               " ENVIRONMENT [==[${ENVIRONMENT}]==] ${properties})\n")
    endif()
endforeach()
file(WRITE ${OUTPUT} "${content}")

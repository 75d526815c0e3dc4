# Compares the dynamic symbols that a shared library defines with a committed list, one name a line.
#   cmake -DNM=<nm> -DLIBRARY=<file> -DLIST=<file> -P exported_symbols.cmake
# A difference fails with the names that came and went; a changed export is then written into the list
# on purpose.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed ERROR_VARIABLE why)
if(failed)
    message(FATAL_ERROR "${NM} cannot read ${LIBRARY}: ${why}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(built "")
foreach(line IN LISTS lines)
    # "<address> <type> <name>"
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
        list(APPEND built "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES built)
list(SORT built)

file(STRINGS ${LIST} expected)
list(FILTER expected EXCLUDE REGEX "^(#.*)?$")
list(SORT expected)

# Names the library defines beyond the list, and listed names it does not define.
set(came ${built})
set(went ${expected})
if(expected)
    list(REMOVE_ITEM came ${expected})
endif()
if(built)
    list(REMOVE_ITEM went ${built})
endif()
if(came OR went)
    set(report "")
    foreach(name IN LISTS came)
        string(APPEND report "\n  + ${name}")
    endforeach()
    foreach(name IN LISTS went)
        string(APPEND report "\n  - ${name}")
    endforeach()
    message(FATAL_ERROR "The exports of ${LIBRARY} differ from ${LIST}:${report}")
endif()
list(LENGTH built count)
message(STATUS "${count} exports as listed in ${LIST}")

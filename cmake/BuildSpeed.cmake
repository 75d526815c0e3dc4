# How the build keeps its time. A source file of this project is short (median about 60 lines) and spends
# most of its compile time parsing the standard, Qt, GoogleTest and Benchmark headers it includes, so:
# - unity builds: the libraries and programs (not the test programs, whose files each define their own
#   fixtures) compile their files in batches, each batch one translation unit;
# - precompiled headers with clang, whose precompiled headers load lazily (GCC's load whole, and cost
#   more than they save here): each C++ target gets one of the headers most files include, chosen by
#   what it links (plain C++, Qt Core, Qt Widgets; GoogleTest for test programs, Benchmark for
#   benchmarks).
# DROVANE_UNITY=OFF and DROVANE_PCH=OFF build each file alone, which checks that every file includes
# what it uses and that no two files of a target define one name.
option(DROVANE_UNITY "Compile the files of each library and program in batches" ON)
option(DROVANE_PCH "Precompile the common headers of each target (clang)" ON)

set(_drovane_pch_std
    <algorithm> <array> <chrono> <cstddef> <cstdint> <cstring> <filesystem> <functional> <memory> <optional>
    <span> <string> <string_view> <utility> <vector>)
set(_drovane_pch_qtcore <QCoreApplication> <QObject> <QPointer> <QString> <QTimer>)
set(_drovane_pch_qtwidgets
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout> <QHBoxLayout> <QImage>
    <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QRadioButton> <QScrollBar> <QVBoxLayout>
    <QWidget>)

function(_drovane_all_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _drovane_all_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(drovane_speed_up_build)
    set(pch OFF)
    if(DROVANE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(pch ON)
    endif()
    _drovane_all_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
        list(LENGTH sources count)
        if(count LESS 2)
            continue()
        endif()
        _drovane_link_closure(${target} closure)
        if(DROVANE_UNITY AND NOT "GTest::gtest" IN_LIST closure)
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
        endif()
        if(NOT pch)
            continue()
        endif()
        set(headers ${_drovane_pch_std})
        if("Qt6::Widgets" IN_LIST closure)
            list(APPEND headers ${_drovane_pch_qtcore} ${_drovane_pch_qtwidgets})
        elseif("Qt6::Core" IN_LIST closure)
            list(APPEND headers ${_drovane_pch_qtcore})
        endif()
        if("GTest::gtest" IN_LIST closure)
            list(APPEND headers <gtest/gtest.h>)
        endif()
        if("benchmark::benchmark" IN_LIST closure)
            list(APPEND headers <benchmark/benchmark.h>)
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})
    endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL drovane_speed_up_build)

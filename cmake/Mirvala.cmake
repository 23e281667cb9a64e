# The build's vocabulary. A target takes every source file below its folder, so adding a file needs no edit here.

include(GoogleTest)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC)
add_compile_definitions(QT_FORCE_ASSERTS)
add_link_options(-fuse-ld=mold)

# With these options two checkouts share their cached objects, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
        list(INSERT CMAKE_CXX_COMPILER_LAUNCHER 1 CCACHE_COMPILERTYPE=gcc)
    endif()
endif()

# Qt Test defines the source and build folders as macros, which would make every checkout's objects differ.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Three precompiled headers serve the whole project.
set(core_headers
    <algorithm> <chrono> <deque> <functional> <map> <memory> <optional> <unordered_map> <variant> <vector>
    <QCoreApplication> <QDateTime> <QDebug> <QFile> <QHash> <QMap> <QObject> <QPointer> <QSet> <QStringList> <QUrl>)
set(quick_headers ${core_headers} <QAbstractListModel> <QImage> <QQuickItem> <QtQml/qqml.h>)
set(tests_headers ${quick_headers} <gtest/gtest.h>)
foreach(kind core quick tests)
    file(CONFIGURE OUTPUT pch_${kind}.cpp CONTENT "")
    add_library(pch_${kind} OBJECT ${PROJECT_BINARY_DIR}/pch_${kind}.cpp)
    target_precompile_headers(pch_${kind} PRIVATE ${${kind}_headers})
    # No two compilations give the same bytes, so ccache identifies the header by what went into it.
    file(CONFIGURE OUTPUT CMakeFiles/pch_${kind}.dir/cmake_pch.hxx.gch.sum
        CONTENT "${${kind}_headers} ${Qt6_VERSION} ${GTest_VERSION}")
endforeach()
target_link_libraries(pch_core PRIVATE Qt6::Core)
target_link_libraries(pch_quick PRIVATE Qt6::Quick)
target_link_libraries(pch_tests PRIVATE Qt6::Quick GTest::gtest)

function(mirvala_add_subdirectories parent)
    cmake_path(ABSOLUTE_PATH parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Every source below the current folder, except main.cpp and the subfolders that have a CMakeLists.txt of their own.
function(_mirvala_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        file(GLOB_RECURSE theirs ${folder}/*)
        list(REMOVE_ITEM sources ${theirs})
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_mirvala_prepare target pch)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    target_precompile_headers(${target} REUSE_FROM pch_${pch})
endfunction()

# mirvala_library(NAME [URI Mirvala.Name] [PCH core|quick|tests] [RESOURCES files...] LINKS libraries...)
#
# The static library of the current folder, with its *.skins.json tables. With URI it is also a QML module that holds
# the folder's QML_ELEMENT classes, its .qml files and the RESOURCES, below qrc:/qt/qml/Mirvala/Name/.
function(mirvala_library name)
    cmake_parse_arguments(arg "" "URI;PCH" "LINKS;RESOURCES" ${ARGN})
    _mirvala_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_LINKS})

    file(GLOB_RECURSE skin_tables CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.skins.json)
    if(skin_tables)
        qt_add_resources(${name} ${name}_skins PREFIX /skins/${name} FILES ${skin_tables})
    endif()

    if(arg_URI)
        _mirvala_qml_module(${name} ${arg_URI} "${sources}" "${arg_RESOURCES}")
        set(pch quick)
    else()
        set(pch core)
    endif()
    if(arg_PCH)
        set(pch ${arg_PCH})
    endif()
    _mirvala_prepare(${name} ${pch})
endfunction()

function(_mirvala_qml_module name uri sources resources)
    # All .qml files of a module see each other, whatever subfolder they lie in.
    file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
    foreach(file IN LISTS qml_files)
        cmake_path(GET file FILENAME alias)
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    endforeach()

    # The generated type registration includes headers by their bare names.
    foreach(source IN LISTS sources)
        cmake_path(GET source PARENT_PATH folder)
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    target_include_directories(${name} PRIVATE ${folders})

    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Quick)
    # The layouts are compiled to byte code when the program is built, which spares every start their compilation.
    # Compiled to C++, bindings that read C++ types behave unlike those that the engine runs.
    set_target_properties(${name} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${name} URI ${uri} VERSION 1.0 RESOURCE_PREFIX /qt/qml NO_LINT NO_PLUGIN
        QML_FILES ${qml_files} RESOURCES ${resources})

    # Nothing calls the generated registration by name, so ask the linker to keep it.
    string(REPLACE "." "_" function qml_register_types_${uri})
    string(LENGTH ${function} length)
    target_link_options(${name} INTERFACE "LINKER:--undefined=_Z${length}${function}v")
endfunction()

# mirvala_program(NAME SOURCES files... LINKS libraries...)
function(mirvala_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    _mirvala_prepare(${name} core)
endfunction()

# mirvala_libraries_found_first(NAME)
#
# At start the dynamic loader looks up each symbol that a library uses in every loaded library in turn, in the order
# in which the program names them, and Qt's libraries, linked with immediate binding, ask for some 23,000. Most are
# defined in Qt Core, the C and C++ libraries and Qt Gui, Quick and Qml: named first, they are found before the loader
# has tried the program's other libraries. The sanitizers' runtime must come first itself, so their builds keep the
# linker's order.
function(mirvala_libraries_found_first name)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        return()
    endif()
    # Named by its file: the linker would otherwise put the C library last, whatever came before.
    find_library(MIRVALA_C_LIBRARY NAMES libc.so.6 REQUIRED)
    target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed"
        $<TARGET_LINKER_FILE:Qt6::Core> -lstdc++ ${MIRVALA_C_LIBRARY}
        $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Quick> $<TARGET_LINKER_FILE:Qt6::Qml>
        "LINKER:--pop-state")
endfunction()

# mirvala_tests(LABEL LINKS libraries... [NEEDS programs...] [ONE_AT_A_TIME filter])
#
# The program LABEL_tests from the current folder. CTest runs every test in a process of its own. The tests that the
# GoogleTest filter of ONE_AT_A_TIME names never run beside each other: CTest starts one only when the one before has
# ended, so that waiting for a turn does not count against a test's time limit.
function(mirvala_tests label)
    cmake_parse_arguments(arg "" "ONE_AT_A_TIME" "LINKS;NEEDS" ${ARGN})
    _mirvala_sources(sources)
    add_executable(${label}_tests ${sources} $<TARGET_OBJECTS:test_main> $<TARGET_OBJECTS:test_sanitizers>)
    target_link_libraries(${label}_tests PRIVATE test_support ${arg_LINKS})
    _mirvala_prepare(${label}_tests tests)
    if(arg_NEEDS)
        add_dependencies(${label}_tests ${arg_NEEDS})
    endif()
    set(discovery TEST_PREFIX ${label}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES)
    if(arg_ONE_AT_A_TIME)
        gtest_discover_tests(${label}_tests ${discovery} TEST_FILTER -${arg_ONE_AT_A_TIME}
            PROPERTIES LABELS ${label} TIMEOUT 400)
        gtest_discover_tests(${label}_tests ${discovery} TEST_FILTER ${arg_ONE_AT_A_TIME}
            PROPERTIES LABELS ${label} TIMEOUT 400 RESOURCE_LOCK ${label}_one_at_a_time)
    else()
        gtest_discover_tests(${label}_tests ${discovery} PROPERTIES LABELS ${label} TIMEOUT 400)
    endif()
endfunction()

# One place for the warnings and the sanitizers of every target we build.
function(velmora_target target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
    velmora_code_layout_compile(${target})
    if(VELMORA_SANITIZE)
        # Without optimisation the null, alignment and pointer-overflow checks put a record and its
        # relocations at nearly every pointer use: they made up nine tenths of each test program's
        # data (180 MB programs, most of the build's time spent linking). AddressSanitizer reports a
        # null access anyway, and x86 does not fault on misalignment. GCC leaves the check of a
        # floating-point number converted to an integer out of "undefined": the platform's numbers
        # arrive as doubles, and one beyond the integer's range must stop the test that reads it.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
            -fno-sanitize=null,alignment,pointer-overflow -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(VELMORA_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${VELMORA_MOC})
    endif()
endfunction()

# A Qt Test test, run by CTest offscreen with the test-run marker set. The tests of a folder are built
# into one program, their files compiled together as the libraries' are: most of compiling a test is
# what every file pays again (the precompiled header's templates, instantiated anew in each file),
# and each program links the libraries again. CTest runs each test in a process of its own, giving
# the program the test's name (tests/batch_main.cpp); given no name, the program runs them all, each
# in a process of its own. Measured on two cores (taskset, -j 2) of a shared machine (load 12 to 13 on
# its eight), without the compiler cache, the libraries built: 25 tests of tests/restaurant/stock built
# in 102 s (173 s of CPU; 168 s compiling in six batches, 4 s linking one program) as one program,
# and in 163 s (299 s of CPU; some 260 s compiling, 32 s linking 25 programs) as a program each, 1.7
# times the CPU.
# Each test keeps Qt Test's own main (QTEST_MAIN and its kin, as written in the test): read with
# `main` standing for a name of the test's own, it becomes that test's entry, which the batch
# registers under the test's name (tests/support/test_batch.h).
# DATA: the test finds files beside its source with QFINDTESTDATA, which needs the folders Qt Test
# writes into the program; it goes without the shared precompiled header (which those folders, one
# per test, would spoil) and has a program of its own. ALONE: a program of its own, named after the
# test, for a folder that adds to the test's target.
set(VELMORA_BATCH_SIZE 8 CACHE STRING "Test files of a folder compiled together as one (1: each test a program of its own)")
function(velmora_test name)
    cmake_parse_arguments(ARG "DATA;ALONE" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(ARG_DATA OR ARG_ALONE OR VELMORA_BATCH_SIZE LESS 2)
        velmora_test_program(${name} "${ARG_DATA}" "${ARG_SOURCES}" "${ARG_LIBS}")
        add_test(NAME ${name} COMMAND ${name})
    else()
        velmora_folder_test_program_name(program)
        get_property(tests DIRECTORY PROPERTY VELMORA_FOLDER_TESTS)
        if(NOT tests)
            cmake_language(DEFER CALL velmora_folder_test_program)
        endif()
        set_property(DIRECTORY APPEND PROPERTY VELMORA_FOLDER_TESTS ${name})
        list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
        set_property(DIRECTORY PROPERTY VELMORA_FOLDER_TEST_SOURCES_${name} ${ARG_SOURCES})
        set_property(DIRECTORY APPEND PROPERTY VELMORA_FOLDER_TEST_LIBS ${ARG_LIBS})
        add_test(NAME ${name} COMMAND ${program} ${name})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TEST_RUN=1;${ARG_ENV}")
endfunction()

function(velmora_test_program name data sources libs)
    add_executable(${name} ${sources})
    velmora_target(${name})
    target_link_libraries(${name} PRIVATE velmora_settle_at_exit ${libs})
    # A folder written into a test's code differs between two clones of the repository, and so then
    # does the preprocessed code: no clone could reuse the compiler cache of another. Folders go
    # relative instead. Screen tests draw with the program's own typefaces, the folder given
    # relative to the test program's (VmFonts::load resolves it there).
    file(RELATIVE_PATH fonts ${CMAKE_CURRENT_BINARY_DIR} ${VELMORA_FONTS_DIR})
    target_compile_definitions(${name} PRIVATE VELMORA_FONTS_DIR="${fonts}")
    if(data)
        # Qt Test's QTEST_MAIN writes the build folder, which QFINDTESTDATA resolves a relative
        # source path against (the program runs in its own folder): the way from there to the top
        # of the build.
        target_link_libraries(${name} PRIVATE Qt6::Test)
        file(RELATIVE_PATH top ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_BINARY_DIR})
        set_target_properties(${name} PROPERTIES QT_TESTCASE_BUILDDIR ${top})
    else()
        target_link_libraries(${name} PRIVATE velmora_qt_test)
        velmora_precompiled(${name} test)
        # A test's classes are moc'ed into its own source; the file that gathers the rest is
        # nearly always empty, and loading the header would be all of its cost.
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    add_dependencies(${name} velmora_fonts)
endfunction()

# The program of a folder's tests: their files in batches, each test's files after its name.
function(velmora_folder_test_program_name out)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" program ${folder})
    set(${out} ${program} PARENT_SCOPE)
endfunction()

function(velmora_folder_test_program)
    velmora_folder_test_program_name(program)
    get_property(tests DIRECTORY PROPERTY VELMORA_FOLDER_TESTS)
    get_property(libs DIRECTORY PROPERTY VELMORA_FOLDER_TEST_LIBS)
    list(REMOVE_DUPLICATES libs)
    set(all_sources)
    set(units)
    foreach(test ${tests})
        get_property(sources DIRECTORY PROPERTY VELMORA_FOLDER_TEST_SOURCES_${test})
        list(APPEND all_sources ${sources})
        set(main velmora_test_main_${test})
        set(unit "#define main ${main}\n")
        foreach(source ${sources})
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
            string(APPEND unit "#include \"${relative}\"\n")
        endforeach()
        string(APPEND unit "#undef main\n")
        list(APPEND units "${unit}VELMORA_BATCHED_TEST(\"${test}\", ${main})\n")
    endforeach()
    set_source_files_properties(${all_sources} PROPERTIES HEADER_FILE_ONLY ON)
    velmora_write_batches(batches ${program} "#include \"tests/support/test_batch.h\"\n" ${units})
    velmora_test_program(${program} "" "${all_sources};${batches}" "velmora_batch_main;${libs}")
endfunction()

# The sources of a package's folders: every .cpp and .h below them, with the build choosing the
# implementation of this system. Where a header has one implementation per system, the files are
# named after it with a suffix:
#   *_win.cpp   Windows only: plain C++ and the Windows API, no Qt header. Built on Windows; left
#               out elsewhere, where ./dev compile-checks them with the mingw-w64 cross compiler.
#   *_unix.cpp  every other system (Linux, macOS...), usually served through Qt. Left out on Windows.
# Shared files never test the platform with #if; the choice is made here.
function(velmora_sources out)
    set(found)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE files CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND found ${files})
    endforeach()
    if(WIN32)
        list(FILTER found EXCLUDE REGEX "_unix\\.cpp$")
    else()
        list(FILTER found EXCLUDE REGEX "_win\\.cpp$")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Sources are globbed, and Ninja's moc step only reruns for the files it saw when it last ran: a
# Q_OBJECT header added to a folder later would never be moc'ed. When the list of sources changes,
# the moc step's stamp goes, so it runs again over the new list.
function(velmora_rerun_moc_on_new_files name sources)
    string(SHA1 hash "${sources}")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.sha1)
    set(old "")
    if(EXISTS ${stamp})
        file(READ ${stamp} old)
    endif()
    if(NOT old STREQUAL hash)
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
        file(WRITE ${stamp} ${hash})
    endif()
endfunction()

# A library's files can be compiled a few at a time, each batch as one file that includes them
# (CMake's unity build): most of compiling a small file of ours is what every file pays again (loading
# the precompiled header, and the templates its inline code uses, which the compiler instantiates anew
# for each file). Off by default, so that every build's compile_commands.json gives each source its
# own command (an editor's language server, clang-tidy) and an edit recompiles that file alone; the
# test build that ./dev test makes (and CI runs) switches it on.
# Measured on two cores (taskset, -j 2) of a shared machine (load 11 to 17 on its eight), without the
# compiler cache, in fresh build folders of the sanitized Debug build of ./dev test: the foundation's
# two libraries (163 files) took 99 s (145 s of CPU) in batches of eight and some 700 s (668 s of CPU,
# at load 16 to 17) file by file, 4.6 times the CPU. All the libraries took 1041 s (1242 s of CPU) in
# batches, some 48 minutes file by file at that ratio.
# Before CMake 4.0 (UNITY_BUILD_RELOCATABLE) the batch files include each source by its absolute
# path: a clone in another folder cannot reuse them from the compiler cache in its direct mode, which
# matters to no build made from an empty cache, as CI's are.
option(VELMORA_UNITY_BUILD "Compile each library's sources in batches of VELMORA_UNITY_BATCH_SIZE (CMake's unity build)" OFF)
set(VELMORA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files of a library compiled together as one in a unity build")
function(velmora_unity_build target)
    if(NOT VELMORA_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH_SIZE})
    target_compile_options(${target} PRIVATE ${velmora_batch_options})
endfunction()

# GCC warns of a type that holds a member of a type private to a file, except in the file being
# compiled, where that is legitimate: in a batch (the unity build's, a test folder's) every file is an
# included one.
set(velmora_batch_options)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(velmora_batch_options -Wno-subobject-linkage)
endif()

# Writes the batch files of `name`: `units` (the lines of one file, or of one test's files) in
# batches of about VELMORA_BATCH_SIZE included files, each batch beginning with `opening`. `out`
# gets their paths.
function(velmora_write_batches out name opening)
    set(batches)
    set(content "")
    set(in_batch 0)
    set(index 0)
    list(LENGTH ARGN count)
    foreach(unit IN LISTS ARGN)
        string(APPEND content "${unit}")
        string(REGEX MATCHALL "#include" included "${unit}")
        list(LENGTH included files)
        math(EXPR in_batch "${in_batch} + ${files}")
        math(EXPR index "${index} + 1")
        if(in_batch GREATER_EQUAL VELMORA_BATCH_SIZE OR index EQUAL count)
            list(LENGTH batches number)
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches/batch_${number}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "${opening}${content}")
            list(APPEND batches ${batch})
            set(content "")
            set(in_batch 0)
        endif()
    endforeach()
    if(velmora_batch_options)
        set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS "${velmora_batch_options}")
    endif()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()

# One static library of a package from its folders, linked to what it stands on. A package folder
# that holds no sources yet gives an interface library, so packages can grow one folder at a time.
function(velmora_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LIBS" ${ARGN})
    velmora_sources(sources ${ARG_FOLDERS})
    foreach(pattern ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        velmora_unity_build(${name})
        velmora_rerun_moc_on_new_files(${name} "${sources}")
        velmora_target(${name})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        if(name MATCHES "_ui$")
            velmora_precompiled(${name} ui)
        else()
            velmora_precompiled(${name} core)
        endif()
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# The two libraries of a package folder: velmora_<name>_core from its domain/, data/, state/ and l10n/
# (never Qt Widgets) and velmora_<name>_ui from its ui/, which stands on the core. CORE_EXCLUDE and
# UI_EXCLUDE leave out the files (regular expressions) built into a library of their own instead.
function(velmora_package name)
    cmake_parse_arguments(ARG "" "DIR" "CORE_LIBS;UI_LIBS;CORE_EXCLUDE;UI_EXCLUDE" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR .)
    endif()
    velmora_library(velmora_${name}_core
        FOLDERS ${ARG_DIR}/domain ${ARG_DIR}/data ${ARG_DIR}/state ${ARG_DIR}/l10n EXCLUDE ${ARG_CORE_EXCLUDE}
        LIBS ${ARG_CORE_LIBS})
    velmora_library(velmora_${name}_ui FOLDERS ${ARG_DIR}/ui EXCLUDE ${ARG_UI_EXCLUDE}
        LIBS velmora_${name}_core ${ARG_UI_LIBS})
endfunction()

# Precompiled headers. Most of compiling one of our files is reading the Qt and standard headers it
# includes (two thirds of a screen's time, more of a small file's), so the headers most files
# include are compiled once and the result reused: one set for the core libraries (Qt Core and
# QCoro), one for the screens (and Qt Widgets), one for the tests (and Qt Test). Each set is made by a
# target of its own, built as every target is, and the libraries and tests of its kind reuse it.
# GCC takes a precompiled header only where every macro it was made with is defined alike (it says
# so with -Winvalid-pch, and reads the headers instead): the makers link just the Qt modules that
# every user of their set links. The sets name system headers only: a header of ours in them would
# make every user compile again at each change of it, and put this clone's paths into the result,
# which the compiler cache of another clone could then not reuse.
# Measured without the compiler cache on two cores: the counter's two libraries and one screen test
# folder compiled in 38 s with the precompiled headers and 50 s without (95 s of CPU against 136 s);
# making the three sets takes some 12 s of CPU once a build.
set(VELMORA_PCH_core
    <algorithm> <array> <chrono> <cmath> <functional> <memory> <optional> <span> <utility> <vector>
    <QByteArray> <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
    <QList> <QObject> <QPointer> <QSet> <QString> <QStringList> <QTimer> <QUrl> <qcoro/qcorotask.h>)
set(VELMORA_PCH_ui ${VELMORA_PCH_core}
    <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QScrollArea>
    <QToolButton> <QVBoxLayout> <QWidget>)
set(VELMORA_PCH_test ${VELMORA_PCH_ui} <QSignalSpy> <QtTest>)

# Qt Test without the two folders it defines for QFINDTESTDATA, which differ from one test to the
# next and so would keep the tests from sharing a precompiled header.
add_library(velmora_qt_test INTERFACE)
target_link_libraries(velmora_qt_test INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Widgets Qt6::Network)
target_include_directories(velmora_qt_test SYSTEM INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(velmora_qt_test INTERFACE QT_TESTLIB_LIB)

function(velmora_precompiled_maker kind)
    set(name velmora_precompiled_${kind})
    set(anchor ${CMAKE_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "// Compiles the ${kind} libraries' precompiled header.\n")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${anchor})
    velmora_target(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${VELMORA_PCH_${kind}})
    # ccache would hash the whole precompiled header (hundreds of megabytes) for every file that
    # uses it, a second a file even when the result is in the cache; it reads this checksum instead
    # (its pch_external_checksum), made once each time the header is made.
    # GCC writes the header as .gch, clang (the fuzz build's compiler) as .pch.
    set(pch_suffix gch)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(pch_suffix pch)
    endif()
    set(gch ${CMAKE_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.${pch_suffix})
    add_custom_command(OUTPUT ${gch}.sum
        COMMAND ${CMAKE_COMMAND} -DIN=${gch} -DOUT=${gch}.sum -P ${PROJECT_SOURCE_DIR}/cmake/file_checksum.cmake
        DEPENDS ${gch} VERBATIM)
    add_custom_target(${name}_checksum DEPENDS ${gch}.sum)
endfunction()
velmora_precompiled_maker(core Qt6::Core QCoro6::Core)
velmora_precompiled_maker(ui Qt6::Widgets QCoro6::Core)
velmora_precompiled_maker(test velmora_qt_test QCoro6::Core)

function(velmora_precompiled target kind)
    target_precompile_headers(${target} REUSE_FROM velmora_precompiled_${kind})
    add_dependencies(${target} velmora_precompiled_${kind}_checksum)
endfunction()

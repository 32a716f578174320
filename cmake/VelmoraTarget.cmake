# One place for the warnings and the sanitizers of every target we build.
function(velmora_target target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
    if(VELMORA_SANITIZE)
        # Without optimisation the null, alignment and pointer-overflow checks put a record and its
        # relocations at nearly every pointer use: they made up nine tenths of each test program's
        # data (180 MB programs, most of the build's time spent linking). AddressSanitizer reports a
        # null access anyway, and x86 does not fault on misalignment.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
            -fno-sanitize=null,alignment,pointer-overflow -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(VELMORA_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${VELMORA_MOC})
    endif()
endfunction()

# A Qt Test program run by CTest offscreen, with the test-run marker set.
function(velmora_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/settle_at_exit.cpp)
    velmora_target(${name})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    # A folder written into a test's code differs between two clones of the repository, and so then
    # does the preprocessed code: no clone could reuse the compiler cache of another. Folders go
    # relative instead. Screen tests draw with the program's own typefaces, the folder given
    # relative to the test program's (VmFonts::load resolves it there). Qt Test's QTEST_MAIN writes
    # the build folder, which QFINDTESTDATA resolves a relative source path against (the program
    # runs in its own folder): the way from there to the top of the build.
    file(RELATIVE_PATH fonts ${CMAKE_CURRENT_BINARY_DIR} ${VELMORA_FONTS_DIR})
    target_compile_definitions(${name} PRIVATE VELMORA_FONTS_DIR="${fonts}")
    file(RELATIVE_PATH top ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_BINARY_DIR})
    set_target_properties(${name} PROPERTIES QT_TESTCASE_BUILDDIR ${top})
    add_dependencies(${name} velmora_fonts)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TEST_RUN=1;${ARG_ENV}")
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
        velmora_rerun_moc_on_new_files(${name} "${sources}")
        velmora_target(${name})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# The two libraries of a package folder: velmora_<name>_core from its domain/, data/, state/ and l10n/
# (never Qt Widgets) and velmora_<name>_ui from its ui/, which stands on the core.
function(velmora_package name)
    cmake_parse_arguments(ARG "" "DIR" "CORE_LIBS;UI_LIBS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR .)
    endif()
    velmora_library(velmora_${name}_core
        FOLDERS ${ARG_DIR}/domain ${ARG_DIR}/data ${ARG_DIR}/state ${ARG_DIR}/l10n LIBS ${ARG_CORE_LIBS})
    velmora_library(velmora_${name}_ui FOLDERS ${ARG_DIR}/ui LIBS velmora_${name}_core ${ARG_UI_LIBS})
endfunction()

# Where the application file's code lies, in release builds.
#
# A start to the home runs a small part of data/app.so's code, spread over all of it; the kernel reads
# 64 KB around each page touched, so nearly the whole code became resident. Each function compiled
# into a section of its own, the linker lays those a start runs side by side, in the order written
# by tools/code_order.py. Only LLVM's linker reads that order, and only for ELF files; other builds
# keep the usual layout. When the order came in, the file's resident code at the home went from
# 6.5 MB to 1.2 MB and the home's memory from 63.8 MB to 58.4 MB, with no more CPU time to the home.
# Dropping unused sections as well was measured: 48 KB less code, no less memory, so the linker
# keeps everything it always kept.
set(VELMORA_CODE_ORDER ${PROJECT_SOURCE_DIR}/cmake/app_code_order.txt)
set(velmora_release_config $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)

# The compile side, for every target we build (the application file's libraries among them).
function(velmora_code_layout_compile target)
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        target_compile_options(${target} PRIVATE
            $<${velmora_release_config}:-ffunction-sections>)
    endif()
endfunction()

# The link side, for the application file.
function(velmora_code_layout_link target)
    if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" OR NOT VELMORA_HAVE_LLD)
        return()
    endif()
    # A changed order links the file again; a deleted one configures the build again, without it.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_CODE_ORDER})
    if(EXISTS ${VELMORA_CODE_ORDER})
        # A function the order names that is gone is no fault: the order is only out of date.
        target_link_options(${target} PRIVATE
            $<${velmora_release_config}:-Wl,--symbol-ordering-file=${VELMORA_CODE_ORDER},--no-warn-symbol-ordering>)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VELMORA_CODE_ORDER})
    endif()
endfunction()

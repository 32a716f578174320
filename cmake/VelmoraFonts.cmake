# The typefaces "Cairo" and "Poppins" ship in the program's data/fonts folder. They come from the
# npm packages @fontsource-variable/cairo and @fontsource/poppins at pinned versions, fetched once
# per build folder with `npm pack` and checked against their known SHA-256 before anything is
# unpacked. Without npm (or without network) the build goes on and the program draws with the
# system's Noto fonts; the font test reports the missing families.
include_guard(GLOBAL)

find_program(VELMORA_NPM npm)

set(VELMORA_FONTS_DIR ${VELMORA_DATA_DIR}/fonts)

if(NOT VELMORA_NPM)
    message(WARNING "npm not found: the Cairo and Poppins fonts will be missing; the program falls back to Noto")
    add_custom_target(velmora_fonts)
else()
    set(_stamp ${CMAKE_BINARY_DIR}/fonts/fonts.stamp)
    add_custom_command(
        OUTPUT ${_stamp}
        COMMAND ${CMAKE_COMMAND}
            -DNPM=${VELMORA_NPM}
            -DDOWNLOAD_DIR=${CMAKE_BINARY_DIR}/fonts
            -DOUTPUT_DIR=${VELMORA_FONTS_DIR}
            -DSTAMP=${_stamp}
            -P ${CMAKE_CURRENT_LIST_DIR}/fetch_fonts.cmake
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fetch_fonts.cmake
        COMMENT "Fetching the Cairo and Poppins fonts"
        VERBATIM)
    add_custom_target(velmora_fonts ALL DEPENDS ${_stamp})
endif()

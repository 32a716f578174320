# The typefaces "Cairo" and "Poppins" ship in the program's data/fonts folder. They come from the
# npm packages @fontsource/cairo and @fontsource/poppins at pinned versions, fetched once per build
# folder with `npm pack` and checked against their known SHA-256 before anything is unpacked, then
# decoded from WOFF2 to TrueType with fontTools so that the program does not decode them at every
# start, Cairo's Arabic and Latin subsets merged into one file per weight, and given the invisible
# controls and the narrow no-break space the program writes, which the web subsets lack (without
# them Qt would load a system font for each). Without npm (or without network) the build goes on
# and the program draws with the system's Noto fonts; the font test reports the missing families.
# Without fontTools the fonts ship as WOFF2, which Qt decodes when it loads them.
include_guard(GLOBAL)

find_program(VELMORA_NPM npm)

# A Python that has fontTools and Brotli: the system's first, as a Python on PATH (a virtual
# environment, pyenv) may lack the system's modules. Looked for again at each configure until found.
if(NOT VELMORA_FONT_PYTHON)
    find_program(_system_python python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CACHE)
    find_program(_path_python python3 NO_CACHE)
    foreach(candidate ${_system_python} ${_path_python})
        execute_process(COMMAND ${candidate} -c "import fontTools.ttLib, brotli"
            RESULT_VARIABLE _result OUTPUT_QUIET ERROR_QUIET)
        if(_result EQUAL 0)
            set(VELMORA_FONT_PYTHON ${candidate} CACHE FILEPATH "Python with fontTools and Brotli" FORCE)
            break()
        endif()
    endforeach()
endif()
if(NOT VELMORA_FONT_PYTHON)
    message(WARNING "fontTools or Brotli not found for Python 3: the fonts ship as WOFF2 and are decoded at every start")
endif()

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
            -DPYTHON=${VELMORA_FONT_PYTHON}
            -DDOWNLOAD_DIR=${CMAKE_BINARY_DIR}/fonts
            -DOUTPUT_DIR=${VELMORA_FONTS_DIR}
            -DSTAMP=${_stamp}
            -P ${CMAKE_CURRENT_LIST_DIR}/fetch_fonts.cmake
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fetch_fonts.cmake ${CMAKE_CURRENT_LIST_DIR}/prepare_font.py
        COMMENT "Fetching the Cairo and Poppins fonts"
        VERBATIM)
    add_custom_target(velmora_fonts ALL DEPENDS ${_stamp})
endif()

# The food glyphs of the menu's item types come from the Material Icons font of the Debian package
# fonts-material-design-icons-iconfont, shipped in data/icons and read when a glyph is first drawn.
# Without the package the build goes on and the program draws its own cloche in their place.
find_file(VELMORA_GLYPH_FONT MaterialIcons-Regular.ttf
    PATHS /usr/share/fonts/truetype/material-design-icons-iconfont NO_DEFAULT_PATH)
if(VELMORA_GLYPH_FONT)
    set(_glyph_font ${VELMORA_DATA_DIR}/icons/MaterialIcons-Regular.ttf)
    add_custom_command(
        OUTPUT ${_glyph_font}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_GLYPH_FONT} ${_glyph_font}
        DEPENDS ${VELMORA_GLYPH_FONT}
        COMMENT "Copying the Material Icons font"
        VERBATIM)
    add_custom_target(velmora_glyph_font ALL DEPENDS ${_glyph_font})
    add_dependencies(velmora_fonts velmora_glyph_font)
else()
    message(WARNING "fonts-material-design-icons-iconfont not installed: the item types show the cloche")
endif()

# cmake -DNPM=... [-DPYTHON=...] -DDOWNLOAD_DIR=... -DOUTPUT_DIR=... -DSTAMP=... -P fetch_fonts.cmake
# Fetches the pinned font packages, checks them and puts the font files the program uses (with
# their licences) into OUTPUT_DIR: decoded to TrueType and completed by PYTHON (a Python with
# fontTools and Brotli, see prepare_font.py) when given, else as the packages' WOFF2. Font files
# of earlier builds that are no longer shipped leave the folder. Writes STAMP only when everything
# is in place.
cmake_minimum_required(VERSION 3.25)

# package | version | SHA-256 of the package file | tarball name
set(packages
    "@fontsource/cairo|5.3.0|16f58f8c9c6ad3949ad83421c02f2aa143333ca663f8f1df93f8179db097fade|fontsource-cairo-5.3.0.tgz"
    "@fontsource/poppins|5.3.0|f4779bb12acaaa07dc7dd8da82ab0f61515fea2f30664535f7a249eeb0dd5bcf|fontsource-poppins-5.3.0.tgz")

# One static file per weight: Qt registers only the default instance of a variable font, so every
# weight would be drawn from the regular outlines. Cairo ships in the weights of the type scale and
# of the tickets (up to 900), its Arabic and Latin subsets merged into one file per weight, so that
# Arabic text, the digits and Latin words beside it are all drawn in Cairo as the typeface is meant
# to be (a Cairo without Latin letters left them to Poppins, and Qt loaded each size of Cairo twice,
# once for Arabic and once for everything else); Poppins in the weights of the type scale.
set(cairo_weights 400 500 600 700 800 900)
set(cairo_files)
foreach(weight ${cairo_weights})
    list(APPEND cairo_files cairo-arabic-${weight}-normal.woff2 cairo-latin-${weight}-normal.woff2)
endforeach()
set(poppins_files)
foreach(weight 400 500 600 700 800)
    list(APPEND poppins_files poppins-latin-${weight}-normal.woff2)
endforeach()

file(MAKE_DIRECTORY ${DOWNLOAD_DIR} ${OUTPUT_DIR})
file(REMOVE ${STAMP})

foreach(entry ${packages})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 version)
    list(GET fields 2 sha256)
    list(GET fields 3 tarball)
    set(path ${DOWNLOAD_DIR}/${tarball})
    if(NOT EXISTS ${path})
        execute_process(
            COMMAND ${NPM} pack ${name}@${version} --pack-destination ${DOWNLOAD_DIR} --silent
            WORKING_DIRECTORY ${DOWNLOAD_DIR}
            RESULT_VARIABLE result
            OUTPUT_QUIET ERROR_VARIABLE error
            TIMEOUT 300)
        if(NOT result EQUAL 0 OR NOT EXISTS ${path})
            message(WARNING "fonts: cannot fetch ${name}@${version} (${result}): ${error}")
            file(REMOVE ${path})
            return()
        endif()
    endif()
    file(SHA256 ${path} actual)
    if(NOT actual STREQUAL sha256)
        file(REMOVE ${path})
        message(FATAL_ERROR "fonts: ${tarball} has SHA-256 ${actual}, expected ${sha256}; removed")
    endif()
endforeach()

set(shipped)

# Puts one font file into OUTPUT_DIR, decoded to TrueType when a converter is at hand, under the
# name `stem`; the further WOFF2 files given (other subsets of the same typeface and weight) are
# merged into it. Without the converter only the first ships, as WOFF2: two files of one family
# and weight would hide each other.
function(ship source stem)
    if(PYTHON)
        set(target ${OUTPUT_DIR}/${stem}.ttf)
        execute_process(
            COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/prepare_font.py ${source} ${target} ${ARGN}
            RESULT_VARIABLE result
            ERROR_VARIABLE error)
        if(NOT result EQUAL 0)
            file(REMOVE ${target})
            message(FATAL_ERROR "fonts: cannot decode ${source}: ${error}")
        endif()
    else()
        get_filename_component(name ${source} NAME)
        set(target ${OUTPUT_DIR}/${name})
        file(COPY_FILE ${source} ${target} ONLY_IF_DIFFERENT)
    endif()
    list(APPEND shipped ${target})
    set(shipped ${shipped} PARENT_SCOPE)
endfunction()

# Unpacks `files` of a package (each must be there) and its licence.
function(unpack tarball family files)
    set(work ${DOWNLOAD_DIR}/${family})
    file(REMOVE_RECURSE ${work})
    set(patterns package/LICENSE)
    foreach(f ${files})
        list(APPEND patterns package/files/${f})
    endforeach()
    file(ARCHIVE_EXTRACT INPUT ${DOWNLOAD_DIR}/${tarball} DESTINATION ${work} PATTERNS ${patterns})
    foreach(f ${files})
        if(NOT EXISTS ${work}/package/files/${f})
            message(FATAL_ERROR "fonts: ${tarball} lacks files/${f}")
        endif()
    endforeach()
    file(COPY_FILE ${work}/package/LICENSE ${OUTPUT_DIR}/${family}-OFL.txt ONLY_IF_DIFFERENT)
endfunction()

unpack(fontsource-cairo-5.3.0.tgz Cairo "${cairo_files}")
unpack(fontsource-poppins-5.3.0.tgz Poppins "${poppins_files}")
# The program tells a merged Cairo file from the Arabic subset alone by its name (VmFonts).
set(cairo ${DOWNLOAD_DIR}/Cairo/package/files)
foreach(weight ${cairo_weights})
    ship(${cairo}/cairo-arabic-${weight}-normal.woff2 cairo-${weight}-normal
        ${cairo}/cairo-latin-${weight}-normal.woff2)
endforeach()
foreach(f ${poppins_files})
    get_filename_component(stem ${f} NAME_WLE)
    ship(${DOWNLOAD_DIR}/Poppins/package/files/${f} ${stem})
endforeach()

# The program registers every font file of the folder: one left by an earlier build (the variable
# Cairo, or the WOFF2 of a file now decoded) would be registered beside its successor.
file(GLOB present ${OUTPUT_DIR}/*.woff2 ${OUTPUT_DIR}/*.woff ${OUTPUT_DIR}/*.ttf ${OUTPUT_DIR}/*.otf)
foreach(path ${present})
    if(NOT path IN_LIST shipped)
        file(REMOVE ${path})
    endif()
endforeach()

file(TOUCH ${STAMP})

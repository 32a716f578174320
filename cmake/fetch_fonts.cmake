# cmake -DNPM=... -DDOWNLOAD_DIR=... -DOUTPUT_DIR=... -DSTAMP=... -P fetch_fonts.cmake
# Fetches the pinned font packages, checks them and copies the font files the program uses (with
# their licences) into OUTPUT_DIR. Writes STAMP only when everything is in place.
cmake_minimum_required(VERSION 3.25)

# package | version | SHA-256 of the package file | tarball name
set(packages
    "@fontsource-variable/cairo|5.3.0|a710e898dd8ccfcb2f50b31a47feb1582391e7a84f4e64a666afeafb4bb2fa39|fontsource-variable-cairo-5.3.0.tgz"
    "@fontsource/poppins|5.3.0|f4779bb12acaaa07dc7dd8da82ab0f61515fea2f30664535f7a249eeb0dd5bcf|fontsource-poppins-5.3.0.tgz")

# Cairo is one variable font; Qt registers a single file per family and style, so only the Arabic
# subset is shipped and Latin letters inside Arabic text come from Poppins, its fallback. Poppins
# ships one file per weight; these are the weights of the type scale.
set(cairo_files cairo-arabic-wght-normal.woff2)
set(poppins_files
    poppins-latin-400-normal.woff2 poppins-latin-500-normal.woff2 poppins-latin-600-normal.woff2
    poppins-latin-700-normal.woff2 poppins-latin-800-normal.woff2)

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
        file(COPY_FILE ${work}/package/files/${f} ${OUTPUT_DIR}/${f} ONLY_IF_DIFFERENT)
    endforeach()
    file(COPY_FILE ${work}/package/LICENSE ${OUTPUT_DIR}/${family}-OFL.txt ONLY_IF_DIFFERENT)
endfunction()

unpack(fontsource-variable-cairo-5.3.0.tgz Cairo "${cairo_files}")
unpack(fontsource-poppins-5.3.0.tgz Poppins "${poppins_files}")

file(TOUCH ${STAMP})

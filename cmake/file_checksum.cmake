# cmake -DIN=<file> -DOUT=<file> -P file_checksum.cmake: writes the SHA-1 of IN to OUT, alone (no
# path), so that two identical files get identical checksum files wherever they lie.
file(SHA1 "${IN}" sum)
file(WRITE "${OUT}" "${sum}\n")

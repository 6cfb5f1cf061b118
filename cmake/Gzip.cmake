# Compresses one file the way Debian wants shipped documentation compressed: the best ratio,
# and neither the source's name nor its time in the header, so the same source always gives
# the same bytes.
# Run with -DGZIP=<gzip> -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake

execute_process(COMMAND "${GZIP}" -9 -n -c "${IN}" OUTPUT_FILE "${OUT}.part"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${OUT}.part")
    message(FATAL_ERROR "gzip ${IN} failed: ${result}")
endif()
file(RENAME "${OUT}.part" "${OUT}")

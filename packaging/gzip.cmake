# Compresses IN into OUT as Debian ships documentation: best compression, no name or time stamp
# in the header, so the same input always gives the same bytes.
# Usage: cmake -DIN=file -DOUT=file.gz -P gzip.cmake
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "gzip ${IN}: ${result}")
endif()

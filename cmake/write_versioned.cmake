# SPDX-License-Identifier: MIT
# cmake -DVERSION_FILE=... -DIN=... -DOUT=... [-DGZIP=gzip] -P write_versioned.cmake
# Writes OUT from the template IN with @TOYDECK_VERSION@, @TOYDECK_VERSION_DATE@ and
# @TOYDECK_VERSION_STAMP@ filled in; with GZIP, OUT is compressed the way Debian wants its manual
# pages and changelogs (gzip -9n: no name or time inside, so the same input gives the same bytes).
include(${VERSION_FILE})
if(GZIP)
  get_filename_component(plain ${OUT} NAME_WLE)
  get_filename_component(dir ${OUT} DIRECTORY)
  configure_file(${IN} ${dir}/${plain} @ONLY)
  execute_process(COMMAND ${GZIP} -9nc ${dir}/${plain} OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
else()
  configure_file(${IN} ${OUT} @ONLY)
endif()

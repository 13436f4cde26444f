# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (PREFIX is /usr for the Debian package):
#
#   PREFIX/bin/toydeck
#   PREFIX/share/toydeck/                 scene list, scenes, card names, pictures, house adverts,
#                                         demo scripts; clips/ the generated clips
#   PREFIX/share/applications/toydeck.desktop
#   PREFIX/share/icons/hicolor/{scalable,256x256}/apps/toydeck.{svg,png}
#   PREFIX/share/metainfo/org.toydeck.toydeck.metainfo.xml
#   PREFIX/share/man/man1/toydeck.1.gz
#   PREFIX/share/bash-completion/completions/toydeck
#   PREFIX/share/doc/toydeck/{copyright,changelog.gz}
#
# The program finds share/toydeck from its own place (app/data_folder.h), so the tree may be
# installed under any prefix and moved as a whole. Everything here is read-only to toydeck.
include(GNUInstallDirs)

find_program(TOYDECK_RSVG_CONVERT rsvg-convert)
find_program(TOYDECK_GZIP gzip)
if(NOT TOYDECK_RSVG_CONVERT OR NOT TOYDECK_GZIP)
  message(FATAL_ERROR
    "The icon and manual page are made at build time with rsvg-convert and gzip; install the "
    "Debian packages: sudo apt-get install librsvg2-bin gzip")
endif()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${PROJECT_BINARY_DIR}/packaging)
set(toydeck_data_dir ${CMAKE_INSTALL_DATADIR}/toydeck)

# Files that carry the version are made again when it changes.
function(toydeck_versioned template output)
  cmake_parse_arguments(arg "GZIP" "" "" ${ARGN})
  set(gzip "")
  if(arg_GZIP)
    set(gzip -DGZIP=${TOYDECK_GZIP})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DVERSION_FILE=${toydeck_version_file} -DIN=${template}
            -DOUT=${output} ${gzip} -P ${PROJECT_SOURCE_DIR}/cmake/write_versioned.cmake
    DEPENDS ${template} ${toydeck_version_file} ${PROJECT_SOURCE_DIR}/cmake/write_versioned.cmake
            toydeck_version_files
    VERBATIM)
endfunction()

toydeck_versioned(${packaging}/toydeck.1.in ${made}/toydeck.1.gz GZIP)
toydeck_versioned(${packaging}/changelog.in ${made}/changelog.gz GZIP)
toydeck_versioned(${packaging}/org.toydeck.toydeck.metainfo.xml
                  ${made}/org.toydeck.toydeck.metainfo.xml)
add_custom_command(
  OUTPUT ${made}/toydeck.png
  COMMAND ${TOYDECK_RSVG_CONVERT} -w 256 -h 256 ${packaging}/toydeck.svg -o ${made}/toydeck.png
  DEPENDS ${packaging}/toydeck.svg
  VERBATIM)
add_custom_target(toydeck_install_files ALL DEPENDS
  ${made}/toydeck.1.gz ${made}/changelog.gz ${made}/org.toydeck.toydeck.metainfo.xml
  ${made}/toydeck.png)

install(TARGETS toydeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The clip recipes under sounds/ are build-time input only.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes/ DESTINATION ${toydeck_data_dir}
        PATTERN sounds EXCLUDE)
if(TARGET clips)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/clips/ DESTINATION ${toydeck_data_dir}/clips
          PATTERN manifest.tsv EXCLUDE PATTERN *.stamp EXCLUDE PATTERN .* EXCLUDE)
endif()
install(FILES ${packaging}/toydeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/toydeck.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${made}/toydeck.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${made}/org.toydeck.toydeck.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${made}/toydeck.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/completion.bash RENAME toydeck
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${packaging}/copyright ${made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

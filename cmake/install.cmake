# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (PREFIX is /usr for the Debian package):
#
#   PREFIX/bin/toydeck
#   PREFIX/share/toydeck/                 scene list, scenes, card names, pictures, house adverts,
#                                         demo scripts; clips/ the generated clips in Ogg Vorbis
#                                         and their manifest (the captions' words)
#   PREFIX/share/applications/org.toydeck.toydeck.desktop
#   PREFIX/share/icons/hicolor/{scalable,256x256}/apps/toydeck.{svg,png}
#   PREFIX/share/metainfo/org.toydeck.toydeck.metainfo.xml
#   PREFIX/share/man/man1/toydeck.1.gz
#   PREFIX/share/bash-completion/completions/toydeck
#   PREFIX/share/doc/toydeck/LICENSE
#
# The Debian package (debian/) splits this into toydeck, the program, and toydeck-data, the rest
# of share/toydeck and the icons; it has its own copyright file and changelog.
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

# The made clips in Ogg Vorbis (scripts/compress-clips.sh), at the same paths: a ninth of the
# WAVs' size. The build tree plays the WAVs; an installed copy, and a web build, these.
set(TOYDECK_CLIP_QUALITY 4 CACHE STRING "Vorbis quality (-1..10) of the installed clips")
set(toydeck_clips_ogg ${PROJECT_BINARY_DIR}/clips-ogg)
if(TARGET clips)
  add_custom_command(
    OUTPUT ${toydeck_clips_ogg}/clips-ogg.stamp
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/compress-clips.sh ${PROJECT_BINARY_DIR}/clips
            ${toydeck_clips_ogg} ${TOYDECK_CLIP_QUALITY}
    COMMAND ${CMAKE_COMMAND} -E touch ${toydeck_clips_ogg}/clips-ogg.stamp
    DEPENDS ${PROJECT_BINARY_DIR}/clips/clips.stamp ${PROJECT_SOURCE_DIR}/scripts/compress-clips.sh
    COMMENT "Compressing the sound clips"
    VERBATIM)
  add_custom_target(clips_ogg ALL DEPENDS ${toydeck_clips_ogg}/clips-ogg.stamp)
  add_dependencies(clips_ogg clips)
endif()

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
toydeck_versioned(${packaging}/org.toydeck.toydeck.metainfo.xml
                  ${made}/org.toydeck.toydeck.metainfo.xml)
add_custom_command(
  OUTPUT ${made}/toydeck.png
  COMMAND ${TOYDECK_RSVG_CONVERT} -w 256 -h 256 ${packaging}/toydeck.svg -o ${made}/toydeck.png
  DEPENDS ${packaging}/toydeck.svg
  VERBATIM)
add_custom_target(toydeck_install_files ALL DEPENDS
  ${made}/toydeck.1.gz ${made}/org.toydeck.toydeck.metainfo.xml
  ${made}/toydeck.png)

install(TARGETS toydeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The clip recipes under sounds/ are build-time input only.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes/ DESTINATION ${toydeck_data_dir}
        PATTERN sounds EXCLUDE)
# The made clips are installed compressed (clips_ogg below), with their manifest for the captions.
if(TARGET clips)
  install(DIRECTORY ${toydeck_clips_ogg}/ DESTINATION ${toydeck_data_dir}/clips
          PATTERN *.stamp EXCLUDE PATTERN .* EXCLUDE)
endif()
install(FILES ${packaging}/org.toydeck.toydeck.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/toydeck.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${made}/toydeck.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${made}/org.toydeck.toydeck.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${made}/toydeck.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/completion.bash RENAME toydeck
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

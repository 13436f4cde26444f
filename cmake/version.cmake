# SPDX-License-Identifier: MIT
# toydeck's one version: the project version of the top CMakeLists.txt, and in a git checkout the
# number of commits and the commit it was built from, as in 0.1.0+git45.f1410b8 (a Debian version
# that sorts later for every later commit). It is worked out again at every build, so a program
# built after a new commit never shows the old one; the files are rewritten only when it changes.
#
#   #include "build_config/version.h"   // TOYDECK_VERSION, TOYDECK_VERSION_DATE
#
# Link `toydeck_version` to use it. ${toydeck_version_file}, a CMake script that sets
# TOYDECK_VERSION, TOYDECK_VERSION_DATE and TOYDECK_VERSION_STAMP (the date in RFC 2822 form),
# serves the manual page and the AppStream release.
set(toydeck_version_dir ${PROJECT_BINARY_DIR}/generated)
set(toydeck_version_file ${toydeck_version_dir}/version.cmake)
set(toydeck_version_command
  ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${toydeck_version_dir}
                   -DPROJECT_VERSION=${PROJECT_VERSION}
                   -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake)

# Once now, so the files exist for the first build.
execute_process(COMMAND ${toydeck_version_command} COMMAND_ERROR_IS_FATAL ANY)
add_custom_target(toydeck_version_files
  COMMAND ${toydeck_version_command}
  BYPRODUCTS ${toydeck_version_dir}/build_config/version.h ${toydeck_version_file}
  COMMENT "Version"
  VERBATIM)

add_library(toydeck_version INTERFACE)
target_include_directories(toydeck_version INTERFACE ${toydeck_version_dir})
add_dependencies(toydeck_version toydeck_version_files)

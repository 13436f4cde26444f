# SPDX-License-Identifier: MIT
# The Debian package, made from the install rules of cmake/install.cmake:
#
#   cmake --build --preset release && cpack --config build/release/CPackConfig.cmake
#
# gives toydeck_<version>_amd64.deb with the version of cmake/version.cmake, the libraries it
# needs found from the binary by dpkg-shlibdeps, and the data packages it reads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toydeck)
set(CPACK_PACKAGE_VENDOR "toydeck maintainers")
set(CPACK_PACKAGE_CONTACT "toydeck maintainers <maintainers@toydeck.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays the Tavrin belt and the Veylan gun, toy card devices")
set(CPACK_PACKAGE_DESCRIPTION
  "toydeck plays two toy transformation devices on the desktop. The Tavrin
belt reads any of its 269 cards and answers with a title call, the card's
voice line and an on-screen effect; the Veylan gun's 94 cards fire a timed
sequence of button, call, voice line and loop sound.
.
Scenes are data that authors change without rebuilding, and every run can
be driven headless from a script, frame-exact, with its sound and a trace
written to files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section wants its programs in /usr/games, and toydeck is as much a tool for
# the authors of its scenes as a toy.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: the fonts of the window and the snapshots.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The version is known at build time only (it follows the commit); cpack reads it then.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/generated/cpack_version.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT
"include(${toydeck_version_file})
set(CPACK_PACKAGE_VERSION \"\${TOYDECK_VERSION}\")
set(CPACK_DEBIAN_PACKAGE_VERSION \"\${TOYDECK_VERSION}\")
" @ONLY)
include(CPack)

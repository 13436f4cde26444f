# SPDX-License-Identifier: MIT
# cmake -DPREFIX=... -DBANNER=... -DFULLSCREEN=... -P check_ad_units.cmake
# Runs the configure-time check of the ad-unit settings on the given values.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/AdUnitIds.cmake)
toydeck_check_ad_units("${PREFIX}" "${BANNER}" "${FULLSCREEN}")
message(STATUS "ad units ok")

# SPDX-License-Identifier: MIT
# The two ad-unit identifiers the app is built with, one for the banner and one for the
# full-screen advert. They belong to the publisher's advertising account, so they are cache
# settings with obvious placeholders as defaults, checked here and handed to the code through a
# generated header:
#
#   #include "build_config/ad_units.h"   // toydeck::ad_units::banner, ::full_screen
#
# Link `toydeck_ad_units` to use it. See docs/adverts.md.
include(${CMAKE_CURRENT_LIST_DIR}/AdUnitIds.cmake)

set(TOYDECK_AD_PUBLISHER_PREFIX "example-app-pub-" CACHE STRING
    "The advertising network's identifier prefix for app publishers")
set(TOYDECK_AD_BANNER_UNIT "${TOYDECK_AD_PUBLISHER_PREFIX}0000000000000000/0000000001" CACHE STRING
    "Ad-unit identifier of the banner: PREFIX + 16-digit publisher number + / + 10-digit unit")
set(TOYDECK_AD_FULLSCREEN_UNIT "${TOYDECK_AD_PUBLISHER_PREFIX}0000000000000000/0000000002"
    CACHE STRING
    "Ad-unit identifier of the full-screen advert, same publisher number as the banner's")

toydeck_check_ad_units("${TOYDECK_AD_PUBLISHER_PREFIX}" "${TOYDECK_AD_BANNER_UNIT}"
                       "${TOYDECK_AD_FULLSCREEN_UNIT}")
if(TOYDECK_AD_BANNER_UNIT MATCHES "0000000000000000/[0-9]+$")
  message(STATUS "Ad units: placeholders (publisher number all zeros); see docs/adverts.md")
endif()

set(toydeck_ad_units_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ad_units.h.in
               ${toydeck_ad_units_dir}/build_config/ad_units.h @ONLY)

add_library(toydeck_ad_units INTERFACE)
target_include_directories(toydeck_ad_units INTERFACE ${toydeck_ad_units_dir})
target_compile_features(toydeck_ad_units INTERFACE cxx_std_17)

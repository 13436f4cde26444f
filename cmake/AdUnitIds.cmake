# SPDX-License-Identifier: MIT
# The form of an ad-unit identifier: the network's prefix for app publishers, the 16-digit
# publisher number of the advertising account, a slash and the 10-digit number of the ad unit.
# Functions only, so that configure time and `cmake -P` checks share them.

# Stops configuring unless `prefix` can stand at the head of an identifier and inside a C++
# string literal.
function(toydeck_check_ad_prefix setting prefix)
  if(NOT prefix MATCHES "^[A-Za-z0-9_.:~-]+$")
    message(FATAL_ERROR
      "${setting} is '${prefix}': expected the network's prefix for app publishers, made of "
      "letters, digits and . _ : ~ - (for example 'example-app-pub-').")
  endif()
endfunction()

# Stops configuring unless `value` has the form PREFIX + 16 digits + '/' + 10 digits; sets
# `publisher_out` to its 16-digit publisher number.
function(toydeck_check_ad_unit setting value prefix publisher_out)
  set(malformed "${setting} is '${value}': expected the form\n"
                "  ${prefix}<16-digit publisher number>/<10-digit unit number>\n")
  string(FIND "${value}" "${prefix}" prefix_at)
  if(NOT prefix_at EQUAL 0)
    message(FATAL_ERROR ${malformed})
  endif()
  string(LENGTH "${prefix}" prefix_length)
  string(SUBSTRING "${value}" ${prefix_length} -1 numbers)
  # CMake regexes have no {n} counts: the digit runs are measured instead.
  string(LENGTH "${numbers}" numbers_length)
  string(FIND "${numbers}" "/" slash_at)
  if(NOT numbers MATCHES "^[0-9]+/[0-9]+$" OR NOT numbers_length EQUAL 27
     OR NOT slash_at EQUAL 16)
    message(FATAL_ERROR ${malformed})
  endif()
  string(SUBSTRING "${numbers}" 0 16 publisher)
  set(${publisher_out} "${publisher}" PARENT_SCOPE)
endfunction()

# Checks both unit settings, and that they name two units of the same publisher account.
function(toydeck_check_ad_units prefix banner full_screen)
  toydeck_check_ad_prefix(TOYDECK_AD_PUBLISHER_PREFIX "${prefix}")
  toydeck_check_ad_unit(TOYDECK_AD_BANNER_UNIT "${banner}" "${prefix}" banner_publisher)
  toydeck_check_ad_unit(TOYDECK_AD_FULLSCREEN_UNIT "${full_screen}" "${prefix}" full_publisher)
  if(NOT banner_publisher STREQUAL full_publisher)
    message(FATAL_ERROR
      "TOYDECK_AD_BANNER_UNIT (publisher ${banner_publisher}) and TOYDECK_AD_FULLSCREEN_UNIT "
      "(publisher ${full_publisher}) must share one publisher number: both units belong to the "
      "app's one advertising account.")
  endif()
  if(banner STREQUAL full_screen)
    message(FATAL_ERROR
      "TOYDECK_AD_BANNER_UNIT and TOYDECK_AD_FULLSCREEN_UNIT are both '${banner}': the banner "
      "and the full-screen advert need two different ad units.")
  endif()
endfunction()

// SPDX-License-Identifier: MIT
#pragma once
// A raster picture's size, read from its header before anything is decoded, so that a small file
// declaring 30000 x 30000 pixels is refused instead of taking gigabytes.
#include <filesystem>
#include <optional>

namespace toydeck::platform {

struct PictureSize {
  long width = 0, height = 0;
};

// The size a PNG, JPEG, GIF or BMP file declares; nothing for other formats or a header that
// cannot be read (the image library then says what is wrong).
std::optional<PictureSize> declared_size(const std::filesystem::path& file);

// Far beyond any picture of a scene: 64 MiB of pixels once decoded.
inline constexpr long kMostPicturePixels = 4096L * 4096L;
inline constexpr long kLongestPictureSide = 16384;

}  // namespace toydeck::platform

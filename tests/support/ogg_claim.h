// SPDX-License-Identifier: MIT
#pragma once
// A short Ogg Vorbis file that claims to be far longer than it is: the tests' stand-in for a
// few megabytes of Ogg that decode to gigabytes, in a few kilobytes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace toydeck::test_support {

// Makes `file` with sox (0.1 s of a tone, `channels` at `rate`), then sets its last page's
// granule position, the length a reader takes from the file, to `frames`, with the page's
// checksum made again. False when sox cannot write Ogg Vorbis here.
bool write_ogg_claiming(const std::filesystem::path& file, int channels, int rate,
                        std::int64_t frames);

}  // namespace toydeck::test_support

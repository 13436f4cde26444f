// SPDX-License-Identifier: MIT
// toydeck_loudness: the gain that brings a clip to a loudness, for scripts/make-clips.sh.
//
//   sox CLIP -t f32 -c 1 -r 48000 - | toydeck_loudness TARGET_LUFS PEAK_CEILING_DBFS
//
// Reads 48 kHz mono float samples on standard input and prints the gain in dB that brings their
// EBU R128 integrated loudness to TARGET_LUFS, lowered where needed so that no sample passes
// PEAK_CEILING_DBFS. Prints "none" for a clip too short or quiet to have a loudness (the clip is
// then left as it is). Exits 2 on bad arguments, 1 on a read error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/clipgen/loudness.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const double target = argc == 3 ? std::strtod(argv[1], &end) : NAN;
  const bool target_ok = argc == 3 && end != argv[1] && *end == '\0';
  const double ceiling = argc == 3 ? std::strtod(argv[2], &end) : NAN;
  if (!target_ok || end == argv[2] || *end != '\0' || !std::isfinite(target + ceiling)) {
    std::cerr << "usage: toydeck_loudness TARGET_LUFS PEAK_CEILING_DBFS < samples.f32\n";
    return 2;
  }
  std::vector<float> samples;
  float block[4096];
  while (const std::size_t read = std::fread(block, sizeof(float), std::size(block), stdin)) {
    samples.insert(samples.end(), block, block + read);
  }
  if (std::ferror(stdin)) {
    std::cerr << "toydeck_loudness: cannot read the samples\n";
    return 1;
  }
  const std::optional<double> loudness = toydeck::clipgen::integrated_loudness(samples, 48'000);
  float peak = 0;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  if (!loudness || peak <= 0) {
    std::cout << "none\n";
    return 0;
  }
  const double gain = std::min(target - *loudness, ceiling - 20.0 * std::log10(peak));
  std::printf("%.2f\n", gain);
  return 0;
}

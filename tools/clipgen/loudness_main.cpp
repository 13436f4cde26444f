// SPDX-License-Identifier: MIT
// toydeck_loudness: the gain that brings a clip to a loudness, and where its speech starts, for
// scripts/make-clips.sh.
//
//   sox CLIP -t f32 -c 1 -r 48000 - | toydeck_loudness TARGET_LUFS PEAK_CEILING_DBFS [ONSET_DB]
//
// Reads 48 kHz mono float samples on standard input and prints the gain in dB that brings their
// EBU R128 integrated loudness to TARGET_LUFS, lowered where needed so that no sample passes
// PEAK_CEILING_DBFS; "none" for a clip too short or quiet to have a loudness (its level is then
// left as it is). With ONSET_DB (-40: within 40 dB of the peak), a second word follows: the time
// in seconds at which the speech starts (speech_onset.h), less a 5 ms lead-in for the fade-in.
// Exits 2 on bad arguments, 1 on a read error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/clipgen/loudness.h"
#include "tools/clipgen/speech_onset.h"

int main(int argc, char** argv) {
  // A whole argument as a number, NAN if it is none.
  const auto number = [](const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end != text && *end == '\0' ? value : NAN;
  };
  const bool arguments_ok = argc == 3 || argc == 4;
  const double target = arguments_ok ? number(argv[1]) : NAN;
  const double ceiling = arguments_ok ? number(argv[2]) : NAN;
  const double onset_db = argc == 4 ? number(argv[3]) : 0;
  if (!std::isfinite(target + ceiling + onset_db) || onset_db > 0) {
    std::cerr << "usage: toydeck_loudness TARGET_LUFS PEAK_CEILING_DBFS [ONSET_DB] < samples.f32\n";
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
    std::cout << "none";
  } else {
    std::printf("%.2f", std::min(target - *loudness, ceiling - 20.0 * std::log10(peak)));
  }
  if (argc == 4) {
    constexpr std::size_t rate = 48'000, lead_in = rate / 200;  // 5 ms
    const std::size_t onset = toydeck::clipgen::speech_onset(samples, onset_db, lead_in);
    std::printf(" %.6f", static_cast<double>(onset) / rate);
  }
  std::printf("\n");
  return 0;
}

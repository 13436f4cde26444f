// SPDX-License-Identifier: MIT
// toydeck_tunevoice: a Festival HTS voice retuned as a character, for scripts/make-clips.sh.
//
//   toydeck_tunevoice IN.htsvoice OUT.htsvoice "pitch=-7 range=1.2 rate=1.1 alpha=0.50"
//
// Writes the voice of IN with its pitch, pitch range and vocal tract changed (see
// hts_voice_tuning.h) to OUT; `rate` is Festival's and is ignored here. Exits 2 on bad
// arguments, 1 when IN cannot be read or tuned or OUT cannot be written.
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/clipgen/hts_voice_tuning.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: toydeck_tunevoice IN.htsvoice OUT.htsvoice TUNING\n";
    return 2;
  }
  toydeck::clipgen::HtsTuning tuning;
  try {
    tuning = toydeck::clipgen::read_hts_tuning(argv[3]);
  } catch (const std::invalid_argument& bad) {
    std::cerr << "toydeck_tunevoice: " << bad.what() << "\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string model{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    std::cerr << "toydeck_tunevoice: cannot read " << argv[1] << "\n";
    return 1;
  }
  try {
    const std::string tuned = toydeck::clipgen::tuned_hts_voice(model, tuning);
    std::ofstream out(argv[2], std::ios::binary);
    out << tuned;
    if (!out.flush()) {
      std::cerr << "toydeck_tunevoice: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::invalid_argument& bad) {
    std::cerr << "toydeck_tunevoice: " << argv[1] << ": " << bad.what() << "\n";
    return 1;
  }
  return 0;
}

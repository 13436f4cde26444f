// SPDX-License-Identifier: MIT
// How much the limiter pumps: a run's plays, taken from its trace, are mixed twice, once through
// the limiter and once without, and the gain the limiter applied is their ratio, sample for
// sample (exact wherever the mix is not silent). A dip is a fall of the gain that comes back as
// fast: the gain at a moment, against the highest gain both in the 150 ms before and in the
// 150 ms after it. Prints the deepest dip, the time the gain was turned down by 3 dB or more, and
// the peak of the limited mix. With GAIN_CURVE=1 in the environment it first prints the gain in
// dB every 5 ms, to plot.
//
//   toydeck run bench/audio/thirty_cards.txt --scene Belt --trace 30.jsonl
//   limiter_dips 30.jsonl build/release/clips
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"

namespace {

using namespace toydeck;
using namespace toydeck::audio;

// The highest value of `values` in each window [i - before, i + after].
std::vector<float> window_max(const std::vector<float>& values, std::size_t before,
                              std::size_t after) {
  std::vector<float> out(values.size());
  std::deque<std::size_t> queue;  // indices whose values fall from front to back
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (; next < values.size() && next <= i + after; ++next) {
      while (!queue.empty() && values[queue.back()] <= values[next]) queue.pop_back();
      queue.push_back(next);
    }
    while (queue.front() + before < i) queue.pop_front();
    out[i] = values[queue.front()];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: limiter_dips TRACE CLIP_FOLDER\n");
    return 2;
  }
  ClipLibrary clips(
      argv[2], [](std::string_view m) { std::fprintf(stderr, "%.*s\n", int(m.size()), m.data()); });
  Mixer limited, unlimited;
  unlimited.set_limiter(false);
  std::map<std::string, VoiceId> voices;  // per scene
  std::vector<float> out_limited, out_unlimited;
  const auto render_to = [&](std::int64_t sample) {
    limited.flush();
    unlimited.flush();
    const auto until = static_cast<std::size_t>(sample);
    if (until <= out_limited.size()) return;
    const std::size_t from = out_limited.size();
    out_limited.resize(until);
    out_unlimited.resize(until);
    limited.render(std::span(out_limited).subspan(from));
    unlimited.render(std::span(out_unlimited).subspan(from));
  };

  std::ifstream in(argv[1]);
  Micros last = 0;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    const std::string ev = event.at("ev");
    last = std::llround(event.at("t").get<double>() * 1e6);
    const std::int64_t at = sample_at(last);
    if (ev == "scene") {
      render_to(at);
      limited.clear_voices();
      unlimited.clear_voices();
      voices.clear();
    } else if (ev == "voice") {
      const auto clip = clips.load(event.at("clip").get<std::string>());
      const auto volume = event.at("volume").get<float>();
      const bool loop = event.at("loop").get<bool>();
      voices[event.at("obj")] = limited.add_voice(clip, volume, loop);
      unlimited.add_voice(clip, volume, loop);
    } else if (ev == "play") {
      const auto voice = voices.find(event.at("obj"));
      if (voice == voices.end()) continue;
      render_to(at);
      limited.play(voice->second, at);
      unlimited.play(voice->second, at);
    }
  }
  render_to(sample_at(last) + kSampleRate * 6);  // and what sounds after the last event

  // The gain, where the mix is loud enough for the ratio to be exact; held between.
  std::vector<float> gain(out_limited.size(), 1.0f);
  float held = 1.0f, peak = 0.0f;
  double turned_down = 0;
  for (std::size_t i = 0; i < gain.size(); ++i) {
    if (std::abs(out_unlimited[i]) > 1e-3f) held = out_limited[i] / out_unlimited[i];
    gain[i] = held;
    peak = std::max(peak, std::abs(out_limited[i]));
    if (held < 0.7079f) turned_down += 1.0 / kSampleRate;
  }
  if (std::getenv("GAIN_CURVE"))
    for (std::size_t i = 0; i < gain.size(); i += 240)
      std::printf("%.3f %.2f\n", double(i) / kSampleRate, 20 * std::log10(gain[i]));
  const std::size_t window = kSampleRate * 150 / 1000;
  const std::vector<float> before = window_max(gain, window, 0);
  const std::vector<float> after = window_max(gain, 0, window);
  double deepest = 0;
  std::size_t deepest_at = 0;
  for (std::size_t i = 0; i < gain.size(); ++i) {
    const double dip = 20 * std::log10(std::min(before[i], after[i]) / gain[i]);
    if (dip > deepest) {
      deepest = dip;
      deepest_at = i;
    }
  }
  std::printf("deepest dip that recovers within 150 ms: %.2f dB at %.3f s\n", deepest,
              static_cast<double>(deepest_at) / kSampleRate);
  std::printf("gain 3 dB or more down for: %.3f s\n", turned_down);
  std::printf("peak of the limited mix: %.2f dBFS\n", 20 * std::log10(peak));
  return 0;
}

// SPDX-License-Identifier: MIT
#include "tools/clipgen/sox_chain.h"

#include <algorithm>
#include <array>

namespace toydeck::clipgen {

namespace {

// What the recipes need: synthesis, levels, shaping and colour. Effects that write files, read
// files or change the sample rate (which the clip maker fixes) stay out.
constexpr std::array<std::string_view, 27> allowed_effects{
    "synth",   "gain",     "fade",    "reverb",    "echo",      "echos",   "chorus",
    "flanger", "phaser",   "tremolo", "overdrive", "pitch",     "tempo",   "bass",
    "treble",  "highpass", "lowpass", "bandpass",  "equalizer", "compand", "pad",
    "trim",    "silence",  "reverse", "vol",       "contrast",  "channels"};

// Argument words made of letters only: sox takes any other such word for the name of the next
// effect, so only these (synth's wave shapes and combine modes, fade's curve shapes) may appear.
constexpr std::array<std::string_view, 21> allowed_words{
    "sine",       "square",    "triangle",  "sawtooth",   "trapezium", "exp",    "noise",
    "whitenoise", "tpdfnoise", "pinknoise", "brownnoise", "pluck",     "create", "mix",
    "amod",       "fmod",      "q",         "h",          "t",         "l",      "p"};

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool argument_character(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') ||
         std::string_view(".,%+-").find(c) != std::string_view::npos;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

std::string argument_fault(const std::string& word) {
  if (word.empty() || !std::all_of(word.begin(), word.end(), argument_character)) {
    return "argument \"" + word + "\" may hold only letters, digits and . , % + -";
  }
  if (std::all_of(word.begin(), word.end(), is_letter) && !listed(allowed_words, word)) {
    return "argument \"" + word + "\" is no wave shape, combine mode or fade shape";
  }
  return {};
}

}  // namespace

std::string sox_effect_fault(const std::vector<std::string>& words) {
  if (words.empty()) return "an effect entry is empty";
  if (!listed(allowed_effects, words.front())) {
    return "\"" + words.front() + "\" is not among the effects recipes may use";
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (std::string fault = argument_fault(words[i]); !fault.empty()) {
      return words.front() + ": " + fault;
    }
  }
  return {};
}

SoxChain read_sox_chain(const YamlFile& file, const Node& list) {
  if (!list.is_sequence()) file.fail(list, "an effect chain must be a list of [effect, ...]");
  SoxChain chain;
  for (const Node& entry : list.items) {
    if (!entry.is_sequence()) file.fail(entry, "an effect must be a list [effect, argument, ...]");
    std::vector<std::string> words;
    for (const Node& word : entry.items) words.push_back(file.text(word, "an effect word"));
    if (const std::string fault = sox_effect_fault(words); !fault.empty()) file.fail(entry, fault);
    chain.insert(chain.end(), words.begin(), words.end());
  }
  return chain;
}

}  // namespace toydeck::clipgen

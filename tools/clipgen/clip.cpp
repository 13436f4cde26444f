// SPDX-License-Identifier: MIT
#include "tools/clipgen/clip.h"

namespace toydeck::clipgen {

namespace {

// Builds clips from recipes and turns each into one tab-separated manifest line. The two clip
// makers settle path and kind; manifest_line then picks the fields by kind and, for speech, by
// engine and voice.
std::string clip_path(std::string_view folder, std::string_view object) {
  return std::string(folder) + "/" + std::string(object) + ".wav";
}

std::string joined(const SoxChain& chain) {
  std::string words;
  for (const std::string& word : chain) words += (words.empty() ? "" : " ") + word;
  return words;
}

}  // namespace

// Spoken wins over looping: a spoken recipe becomes Speak even when Looping is asked for.
Clip fixed_clip(std::string_view folder, std::string_view object, const FixedRecipe& recipe,
                Playing playing) {
  const ClipKind kind = recipe.spoken                 ? ClipKind::Speak
                        : playing == Playing::Looping ? ClipKind::Loop
                                                      : ClipKind::Sox;
  return {clip_path(folder, object), kind, recipe.voice, recipe.text, recipe.chain};
}

Clip line_clip(std::string_view folder, std::string_view object, const LineRecipe& rule,
               std::string text) {
  return {clip_path(folder, object), ClipKind::Speak, rule.voice, std::move(text), rule.chain};
}

// Sox and loop lines return before the voice is looked at, so their voice and text never reach the
// manifest.
std::string manifest_line(const Clip& clip, SpeechEngine engine) {
  if (clip.kind == ClipKind::Sox) return clip.path + "\tsox\t" + joined(clip.chain);
  if (clip.kind == ClipKind::Loop) return clip.path + "\tloop\t" + joined(clip.chain);
  if (engine == SpeechEngine::Festival && !clip.voice.festival.empty()) {
    // The voice's own shift goes ahead of the clip's effects, in a copy that leaves the clip
    // unchanged; the espeak-ng line leaves the shift out.
    SoxChain chain = clip.voice.shift;
    chain.insert(chain.end(), clip.chain.begin(), clip.chain.end());
    return clip.path + "\tfestival\t" + clip.voice.festival + "\t" + clip.text + "\t" +
           joined(chain) + "\t" + clip.voice.character + "\t" + tuning_words(clip.voice);
  }
  return clip.path + "\tespeak-ng\t" + clip.voice.name + "\t" + std::to_string(clip.voice.pitch) +
         "\t" + std::to_string(clip.voice.speed) + "\t" + clip.text + "\t" + joined(clip.chain) +
         "\t" + clip.voice.character;
}

}  // namespace toydeck::clipgen

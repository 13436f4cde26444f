#include "tools/clipgen/clip.h"

namespace toydeck::clipgen {

namespace {

std::string clip_path(std::string_view folder, std::string_view object) {
  return std::string(folder) + "/" + std::string(object) + ".wav";
}

std::string joined(const SoxChain& chain) {
  std::string words;
  for (const std::string& word : chain) words += (words.empty() ? "" : " ") + word;
  return words;
}

}  // namespace

Clip fixed_clip(std::string_view folder, std::string_view object, const FixedRecipe& recipe) {
  return {clip_path(folder, object), recipe.spoken ? ClipKind::Speak : ClipKind::Sox, recipe.voice,
          recipe.text, recipe.chain};
}

Clip line_clip(std::string_view folder, std::string_view object, const LineRecipe& rule,
               std::string text) {
  return {clip_path(folder, object), ClipKind::Speak, rule.voice, std::move(text), rule.chain};
}

std::string manifest_line(const Clip& clip) {
  if (clip.kind == ClipKind::Sox) return clip.path + "\tsox\t" + joined(clip.chain);
  return clip.path + "\tspeak\t" + clip.voice.name + "\t" + std::to_string(clip.voice.pitch) +
         "\t" + std::to_string(clip.voice.speed) + "\t" + clip.text + "\t" + joined(clip.chain);
}

}  // namespace toydeck::clipgen

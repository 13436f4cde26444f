#include "platform/ads/creatives.h"

#include <optional>
#include <system_error>

#include <yaml-cpp/yaml.h>

namespace toydeck::platform {

namespace {

std::optional<Creative> read_entry(const YAML::Node& entry, const std::filesystem::path& folder) {
  if (!entry.IsMap() || !entry["text"] || !entry["picture"]) return std::nullopt;
  Creative creative;
  creative.scene = entry["scene"] ? entry["scene"].as<std::string>() : std::string();
  creative.text = entry["text"].as<std::string>();
  const std::filesystem::path picture = folder / entry["picture"].as<std::string>();
  std::error_code error;
  if (creative.text.empty() || !std::filesystem::is_regular_file(picture, error)) {
    return std::nullopt;
  }
  creative.picture = picture.string();
  return creative;
}

}  // namespace

std::vector<Creative> read_creatives(const std::filesystem::path& file) {
  std::vector<Creative> creatives;
  YAML::Node list;
  try {
    list = YAML::LoadFile(file.string())["creatives"];
  } catch (const YAML::Exception&) {
    return creatives;
  }
  if (!list.IsSequence()) return creatives;
  for (const YAML::Node& entry : list) {
    try {
      if (auto creative = read_entry(entry, file.parent_path())) {
        creatives.push_back(std::move(*creative));
      }
    } catch (const YAML::Exception&) {
      // A malformed entry is left out; the others still serve.
    }
  }
  return creatives;
}

const Creative* CreativeRotation::next() {
  if (creatives_.empty()) return nullptr;
  const Creative* creative = &creatives_[next_];
  next_ = (next_ + 1) % creatives_.size();
  return creative;
}

}  // namespace toydeck::platform

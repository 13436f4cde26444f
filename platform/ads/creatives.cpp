#include "platform/ads/creatives.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/yaml_tree.h"

namespace toydeck::platform {

namespace {

// A creatives file is a short list; anything much larger is not one.
scene_file::Limits creatives_limits() {
  scene_file::Limits limits;
  limits.max_file_bytes = 1u << 20;
  limits.max_yaml_depth = 8;
  limits.max_yaml_nodes = 10'000;
  limits.max_errors = 1;
  return limits;
}
constexpr std::size_t kLongestText = 500;

const std::string* text_of(const scene_file::Node& entry, std::string_view key) {
  const scene_file::Node* value = entry.find(key);
  return value && value->is_scalar() ? &value->text : nullptr;
}

std::optional<Creative> read_entry(const scene_file::Node& entry,
                                   const std::filesystem::path& folder) {
  if (!entry.is_map()) return std::nullopt;
  const std::string* text = text_of(entry, "text");
  const std::string* picture = text_of(entry, "picture");
  if (!text || text->empty() || text->size() > kLongestText || !picture) return std::nullopt;
  // Pictures stay inside the creatives file's folder, as a scene's pictures stay in its own.
  std::string why;
  const std::optional<std::filesystem::path> inside = scene_file::inside_folder(*picture, why);
  if (!inside || !scene_file::missing_file(folder, *inside).empty()) return std::nullopt;
  Creative creative;
  const std::string* scene = text_of(entry, "scene");
  creative.scene = scene ? *scene : std::string();
  creative.text = *text;
  creative.picture = (folder / *inside).string();
  return creative;
}

}  // namespace

std::vector<Creative> read_creatives_text(std::string_view yaml,
                                          const std::filesystem::path& folder) {
  std::vector<Creative> creatives;
  const scene_file::Limits limits = creatives_limits();
  if (yaml.size() > limits.max_file_bytes) return creatives;
  scene_file::Problems problems("creatives.yaml", limits.max_errors);
  const std::optional<scene_file::Node> root = scene_file::read_yaml(yaml, limits, problems);
  if (!root || !root->is_map()) return creatives;
  const scene_file::Node* list = root->find("creatives");
  if (!list || !list->is_sequence()) return creatives;
  for (const scene_file::Node& entry : list->items)
    if (auto creative = read_entry(entry, folder)) creatives.push_back(std::move(*creative));
  return creatives;
}

std::vector<Creative> read_creatives(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > creatives_limits().max_file_bytes) return {};
  std::ifstream in(file, std::ios::binary);
  const std::string yaml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) return {};
  return read_creatives_text(yaml, file.parent_path());
}

const Creative* CreativeRotation::next() {
  if (creatives_.empty()) return nullptr;
  const Creative* creative = &creatives_[next_];
  next_ = (next_ + 1) % creatives_.size();
  return creative;
}

}  // namespace toydeck::platform

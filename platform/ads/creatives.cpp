// SPDX-License-Identifier: MIT
#include "platform/ads/creatives.h"

#include <optional>
#include <system_error>

#include <yaml-cpp/yaml.h>

namespace toydeck::platform {

namespace {

// A creatives file is a short list; anything much larger is not one.
constexpr std::uintmax_t kLargestFile = 1u << 20;
constexpr std::size_t kLongestText = 500;

// `picture` as a file inside `folder`, or nothing: the file comes with downloaded content, and
// its pictures must not reach out of their folder, by an absolute path, by "..", or by a link.
std::optional<std::filesystem::path> inside(const std::filesystem::path& folder,
                                            const std::string& picture) {
  const std::filesystem::path relative = std::filesystem::path(picture).lexically_normal();
  if (picture.empty() || picture.find('\0') != std::string::npos || relative.has_root_path() ||
      relative.empty() || *relative.begin() == "..")
    return std::nullopt;
  std::error_code error;
  const std::filesystem::path file = folder / relative;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const auto real = std::filesystem::canonical(file, error);
  const auto real_folder = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  const auto below = real.lexically_relative(real_folder);
  if (below.empty() || *below.begin() == "..") return std::nullopt;
  return file;
}

std::optional<Creative> read_entry(const YAML::Node& entry, const std::filesystem::path& folder) {
  if (!entry.IsMap() || !entry["text"] || !entry["picture"]) return std::nullopt;
  Creative creative;
  creative.scene = entry["scene"] ? entry["scene"].as<std::string>() : std::string();
  creative.text = entry["text"].as<std::string>();
  if (creative.text.empty() || creative.text.size() > kLongestText) return std::nullopt;
  const std::optional<std::filesystem::path> picture =
      inside(folder, entry["picture"].as<std::string>());
  if (!picture) return std::nullopt;
  creative.picture = picture->string();
  return creative;
}

std::vector<Creative> read_list(const YAML::Node& list, const std::filesystem::path& folder) {
  std::vector<Creative> creatives;
  if (!list.IsSequence()) return creatives;
  for (const YAML::Node& entry : list) {
    try {
      if (auto creative = read_entry(entry, folder)) creatives.push_back(std::move(*creative));
    } catch (const YAML::Exception&) {
      // A malformed entry is left out; the others still serve.
    }
  }
  return creatives;
}

}  // namespace

std::vector<Creative> read_creatives_text(std::string_view yaml,
                                          const std::filesystem::path& folder) {
  if (yaml.size() > kLargestFile) return {};
  try {
    // yaml-cpp refuses nesting past its depth guard, and an alias is the node it names, not a
    // copy: neither runs away.
    return read_list(YAML::Load(std::string(yaml))["creatives"], folder);
  } catch (const YAML::Exception&) {
    return {};
  }
}

std::vector<Creative> read_creatives(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLargestFile) return {};
  try {
    return read_list(YAML::LoadFile(file.string())["creatives"], file.parent_path());
  } catch (const YAML::Exception&) {
    return {};
  }
}

const Creative* CreativeRotation::next() {
  if (creatives_.empty()) return nullptr;
  const Creative* creative = &creatives_[next_];
  next_ = (next_ + 1) % creatives_.size();
  return creative;
}

}  // namespace toydeck::platform

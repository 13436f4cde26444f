// SPDX-License-Identifier: MIT
#include "platform/ads/creatives.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/scene_file/1_read_yaml.h"

namespace toydeck::platform {

namespace {

// A creatives file is a short list; anything much larger is not one.
constexpr std::uintmax_t kLargestFile = 1u << 20;
// Counted in bytes, so UTF-8 text outside ASCII reaches it with fewer characters.
constexpr std::size_t kLongestText = 500;

using scene_file::Node;

// Downloaded content: its aliases may not grow it past a few times its largest size.
scene_file::Limits creatives_limits() {
  scene_file::Limits limits;
  limits.max_file_bytes = kLargestFile;
  limits.max_yaml_depth = 64;
  limits.max_yaml_nodes = 100'000;
  limits.max_text_bytes = 4 * kLargestFile;
  return limits;
}

// `picture` as a file inside `folder`, or nothing: the file comes with downloaded content, and
// its pictures must not reach out of their folder, by an absolute path, by "..", or by a link.
std::optional<std::filesystem::path> inside(const std::filesystem::path& folder,
                                            const std::string& picture) {
  // Normalised as text, before the disk is touched: "a/../b.png" becomes "b.png" and passes, while
  // "a/../../b.png" becomes "../b.png". Surplus ".." parts gather at the front, so testing the
  // first part is enough.
  const std::filesystem::path relative = std::filesystem::path(picture).lexically_normal();
  if (picture.empty() || picture.find('\0') != std::string::npos || relative.has_root_path() ||
      relative.empty() || *relative.begin() == "..")
    return std::nullopt;
  std::error_code error;
  const std::filesystem::path file = folder / relative;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Resolves links, which the test on the text cannot see. The folder is resolved too, so one that
  // is itself reached through a link still contains its pictures.
  const auto real = std::filesystem::canonical(file, error);
  const auto real_folder = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  // "/ads/p.png" against "/ads" gives "p.png", while "/other/p.png" gives "../other/p.png" and is
  // refused. An empty result means no relative path exists between the two.
  const auto below = real.lexically_relative(real_folder);
  if (below.empty() || *below.begin() == "..") return std::nullopt;
  // The path as joined is returned; the resolved one serves only for the check.
  return file;
}

void say(std::vector<CreativeProblem>* why, int line, std::string message, bool whole_file = true) {
  if (why) why->push_back({line, std::move(message), whole_file});
}

// A malformed entry is left out, and `why` says why; the others still serve.
std::optional<Creative> read_entry(const Node& entry, const std::filesystem::path& folder,
                                   std::vector<CreativeProblem>* why) {
  const int line = entry.at.line;
  const auto left_out = [&](const std::string& reason) -> std::optional<Creative> {
    say(why, line, "an advert left out: " + reason, false);
    return std::nullopt;
  };
  // The checks run in order and the first to fail gives the entry's only message. The shape tests
  // come first because the text of a node is read further down without asking again.
  if (!entry.is_map()) return left_out("an entry is a map of text, picture and scene");
  const Node* text = entry.find("text");
  const Node* picture_name = entry.find("picture");
  const Node* scene = entry.find("scene");
  if (!text || !text->is_scalar()) return left_out("no text");
  if (!picture_name || !picture_name->is_scalar()) return left_out("no picture");
  if (scene && !scene->is_scalar()) return left_out("its scene is not a name");
  Creative creative;
  // A missing scene is allowed and becomes an empty name; one that is present but not a scalar has
  // already cost the entry its place.
  creative.scene = scene ? scene->text : std::string();
  creative.text = text->text;
  if (creative.text.empty() || creative.text.size() > kLongestText)
    return left_out("its text is empty or longer than " + std::to_string(kLongestText) + " bytes");
  // Comes last, so the disk is consulted only for an entry that is otherwise complete.
  const std::optional<std::filesystem::path> picture = inside(folder, picture_name->text);
  if (!picture) return left_out("its picture is not a file inside " + folder.string());
  creative.picture = picture->string();
  return creative;
}

std::vector<Creative> read_list(std::string_view yaml, const std::filesystem::path& folder,
                                std::vector<CreativeProblem>* why) {
  std::vector<Creative> creatives;
  scene_file::YamlError error;
  const std::optional<Node> root = scene_file::parse_yaml(yaml, creatives_limits(), error);
  if (!root) {
    say(why, error.at.line, error.message);
    return creatives;
  }
  const Node* list = root->is_map() ? root->find("creatives") : nullptr;
  if (!list || !list->is_sequence()) {
    say(why, 0, "no list of adverts under \"creatives:\"");
    return creatives;
  }
  for (const Node& entry : list->items) {
    if (auto creative = read_entry(entry, folder, why)) creatives.push_back(std::move(*creative));
  }
  // Follows the messages for the single entries. A list that was written empty is no problem and
  // reports nothing.
  if (creatives.empty() && !list->items.empty()) say(why, 0, "every advert is left out");
  return creatives;
}

}  // namespace

std::vector<Creative> read_creatives_text(std::string_view yaml,
                                          const std::filesystem::path& folder,
                                          std::vector<CreativeProblem>* why) {
  // Text handed over directly has had no file size checked, so the limit is applied here before
  // parsing.
  if (yaml.size() > kLargestFile) {
    say(why, 0, "larger than a creatives file may be (" + std::to_string(kLargestFile) + " bytes)");
    return {};
  }
  return read_list(yaml, folder, why);
}

std::vector<Creative> read_creatives(const std::filesystem::path& file,
                                     std::vector<CreativeProblem>* why) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};  // no adverts: fine
  // Links are followed, so a link to a regular file is accepted. A status query that fails for
  // another reason than a missing file yields a different type and ends here too.
  if (status.type() != std::filesystem::file_type::regular) {
    say(why, 0, "not a regular file");
    return {};
  }
  // Checked before reading, so an oversized file is not pulled into memory.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLargestFile) {
    say(why, 0,
        error ? "cannot be read: " + error.message()
              : "larger than a creatives file may be (" + std::to_string(kLargestFile) + " bytes)");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Tests the file stream, not `text`: a failed open marks `in`, whereas an empty file marks only
  // `text` and goes on to the parser.
  if (!in) {
    say(why, 0, "cannot be read");
    return {};
  }
  return read_list(text.str(), file.parent_path(), why);
}

// Returns a pointer into creatives_, not a copy. The empty test also keeps the modulo from
// dividing by zero; with three creatives, index 2 is followed by (2 + 1) % 3 = 0.
const Creative* CreativeRotation::next() {
  if (creatives_.empty()) return nullptr;
  const Creative* creative = &creatives_[next_];
  next_ = (next_ + 1) % creatives_.size();
  return creative;
}

}  // namespace toydeck::platform

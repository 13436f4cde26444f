#include "engine/audio/clip_library.h"

#include <algorithm>
#include <utility>

namespace toydeck::audio {

std::optional<std::filesystem::path> path_inside_folder(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path path(relative);
  if (path.has_root_name() || path.has_root_directory()) return std::nullopt;
  std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") return std::nullopt;
  return normal;
}

ClipLibrary::ClipLibrary(std::filesystem::path folder, ClipReport report,
                         std::vector<ClipPack> packs)
    : folder_(std::move(folder)), report_(std::move(report)), packs_(std::move(packs)) {}

std::shared_ptr<const Clip> ClipLibrary::load(std::string_view relative) {
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) {
    if (report_) {
      report_("clip '" + std::string(relative) + "' refused: the path must stay inside " +
              folder_.string());
    }
    return nullptr;
  }
  const auto [entry, is_new] = cache_.try_emplace(inside->string());
  if (!is_new) return entry->second;
  for (const ClipPack& pack : packs_) {
    const ClipPack::File* file = pack.replacement(inside->generic_string());
    if (!file) continue;
    ClipDecoding from_pack = load_clip_file(file->path);
    if (from_pack.clip) return entry->second = std::move(from_pack.clip);
    if (report_) {
      report_("clip pack file '" + file->path.string() + "' cannot be loaded: " + from_pack.error +
              "; the made clip '" + inside->string() + "' plays instead");
    }
  }
  ClipDecoding decoded = load_clip_file(folder_ / *inside);
  if (!decoded.clip && report_) {
    report_("clip '" + inside->string() + "' cannot be loaded from " + folder_.string() + ": " +
            decoded.error + "; its sound sources stay silent");
  }
  entry->second = std::move(decoded.clip);
  return entry->second;
}

void ClipLibrary::drop_unused() {
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace toydeck::audio

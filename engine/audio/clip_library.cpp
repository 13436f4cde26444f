#include "engine/audio/clip_library.h"

#include <algorithm>
#include <utility>

#include "engine/audio/clip_folders.h"

namespace toydeck::audio {

std::optional<std::filesystem::path> path_inside_folder(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path path(relative);
  if (path.has_root_name() || path.has_root_directory()) return std::nullopt;
  std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") return std::nullopt;
  return normal;
}

ClipLibrary::ClipLibrary(std::vector<std::filesystem::path> folders, ClipReport report,
                         std::vector<ClipPack> packs)
    : folders_(std::move(folders)), report_(std::move(report)), packs_(std::move(packs)) {
  if (folders_.empty()) folders_.emplace_back();
}

std::shared_ptr<const Clip> ClipLibrary::load(std::string_view relative) {
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) {
    if (report_) {
      report_("clip '" + std::string(relative) + "' refused: the path must stay inside " +
              folders_.back().string());
    }
    return nullptr;
  }
  const auto [entry, is_new] = cache_.try_emplace(inside->string());
  if (!is_new) return entry->second;
  const std::vector<std::filesystem::path> files = clip_candidates(packs_, folders_, *inside);
  for (std::size_t i = 0; i + 1 < files.size(); ++i) {
    ClipDecoding from_pack = load_clip_file(files[i]);
    if (from_pack.clip) return entry->second = std::move(from_pack.clip);
    if (report_) {
      report_("clip pack file '" + files[i].string() + "' cannot be loaded: " + from_pack.error +
              "; the scene's own clip '" + inside->string() + "' plays instead");
    }
  }
  ClipDecoding decoded = load_clip_file(files.back());
  if (!decoded.clip && report_) {
    report_("clip '" + inside->string() + "' cannot be loaded from " +
            files.back().parent_path().string() + ": " + decoded.error +
            "; its sound sources stay silent");
  }
  entry->second = std::move(decoded.clip);
  return entry->second;
}

void ClipLibrary::forget(std::string_view relative) {
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) return;
  const std::string key = clip_key(*inside);
  std::erase_if(cache_, [&](const auto& entry) { return clip_key(entry.first) == key; });
  for (ClipPack& pack : packs_) pack = ClipPack::open(pack.folder());
}

void ClipLibrary::drop_unused() {
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace toydeck::audio

// SPDX-License-Identifier: MIT
#include "engine/scene_file/plan_cache.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/clip_folders.h"
#include "engine/scene_file/content_hash.h"
#include "engine/scene_file/plan_file.h"

namespace toydeck::scene_file {

namespace {

namespace fs = std::filesystem;

// The folders a plan's pictures and clips were found in, or looked for in and missed: the folder
// of every place the loader looks for each of them, at whatever depth. A file added, removed or
// renamed there changes that folder's time, and nothing else on disk changes what the plan holds
// (the files' contents are read when the scene plays, not when it is compiled).
// The folder part of a relative file name ("pictures" of "pictures/a.svg", "" of "a.svg").
std::string_view folder_part(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

// One file named for each folder part among `names`: thousands of names share a few folders,
// and path arithmetic for each would be most of a cached load.
std::vector<std::string_view> one_per_folder(const std::vector<std::string_view>& names) {
  std::vector<std::string_view> parts, out;
  for (std::string_view name : names) {
    const std::string_view part = folder_part(name);
    if (std::find(parts.begin(), parts.end(), part) != parts.end()) continue;
    parts.push_back(part);
    out.push_back(name);
  }
  return out;
}

std::set<fs::path> used_folders(const ScenePlan& plan, const fs::path& scenes_folder,
                                const LoadOptions& options) {
  std::set<fs::path> folders;
  if (!options.check_files) return folders;
  std::vector<std::string_view> images;
  for (const PlannedObject& o : plan.objects)
    if (!o.ui.image.empty()) images.push_back(o.ui.image);
  for (std::string_view image : one_per_folder(images))
    folders.insert((scenes_folder / image).parent_path());
  if (options.check_clips) {
    const std::vector<fs::path> clip_folders =
        audio::clip_folders(scenes_folder, options.clip_folder);
    std::vector<std::string_view> clips;
    for (const PlannedComponent& pc : plan.components)
      if (auto* sound = std::get_if<SoundSourceSettings>(&pc.settings);
          sound && !sound->clip.empty())
        clips.push_back(sound->clip);
    for (std::string_view clip : one_per_folder(clips))
      for (const fs::path& folder : clip_folders) folders.insert((folder / clip).parent_path());
  }
  return folders;
}

// What those folders are now: each one's path, whether it is there and its time.
std::uint64_t folders_stamp(const std::set<fs::path>& folders) {
  ContentHash h;
  for (const fs::path& folder : folders) {
    h.add(folder.native());
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(folder, ec);
    h.add(ec ? std::uint64_t{0} : static_cast<std::uint64_t>(t.time_since_epoch().count()) | 1);
  }
  return h.value();
}

// A cache file is the plan file followed by the stamp of the folders it used and this mark.
constexpr std::string_view kStampMark = "TDUSED01";
constexpr std::size_t kTrailer = 8 + kStampMark.size();

void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint64_t get_u64(std::string_view in) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[i]);
  return v;
}

void note(const PlanCacheOptions& cache, const std::string& message) {
  if (cache.on_note) cache.on_note("plan cache: " + message);
}

// The largest plan file worth reading: what the limits let a scene file grow into.
std::uintmax_t max_plan_bytes(const Limits& limits) {
  // Widened before the arithmetic so that it does not wrap where size_t has 32 bits; with the
  // default limits this is 67,108,864 + 20,480,000 = 87,588,864 bytes.
  return std::uintmax_t{limits.max_text_bytes} + std::uintmax_t{limits.max_objects} * 1024;
}

// The cached plan of `key`, or nothing: silently when there is none yet, with a note when the
// file is there but not usable.
std::optional<PlanWithWarnings> read_cached(const fs::path& path, std::uint64_t key,
                                            const fs::path& scenes_folder,
                                            const TypeRegistry& types, const LoadOptions& options) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  auto ignored = [&](const std::string& why) {
    note(options.plan_cache,
         path.string() + " ignored: " + why + "; the scene is read from its file");
    return std::nullopt;
  };
  if (ec) return ignored(ec.message());
  if (status.type() != fs::file_type::regular) return ignored("it is not a file");
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return ignored(ec.message());
  if (size > max_plan_bytes(options.limits)) return ignored("it is larger than any plan");
  // Read into memory not cleared first: a belt's plan is megabytes, read on every cached load.
  // (`new char[n]` leaves it uncleared; the browser build has no make_unique_for_overwrite.)
  std::ifstream in(path, std::ios::binary);
  const std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size)]);
  in.read(buffer.get(), static_cast<std::streamsize>(size));
  if (!in) return ignored("it cannot be read");
  std::string_view bytes(buffer.get(), static_cast<std::size_t>(size));
  const bool stamped =
      bytes.size() >= kTrailer && bytes.substr(bytes.size() - kStampMark.size()) == kStampMark;
  const std::uint64_t stamp = stamped ? get_u64(bytes.substr(bytes.size() - kTrailer, 8)) : 0;
  if (stamped) bytes.remove_suffix(kTrailer);
  std::string why;
  std::optional<PlanWithWarnings> plan = read_plan_file(bytes, key, types, why);
  if (!plan) return ignored(why);
  if (!stamped) return ignored("it holds no stamp of the folders it used");
  // A picture or clip added, removed or moved since: the plan may no longer be what loading
  // gives, so the file is read again (and a new plan kept), as for any other change.
  if (folders_stamp(used_folders(plan->plan, scenes_folder, options)) != stamp) return std::nullopt;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // in use: kept (forget_unused)
  return plan;
}

// Every edit of a scene file makes a new plan file: the ones no load has taken for a month are
// removed when a new one is written, and so are temporary files a writer left when it stopped.
// Past `max_bytes` in all, the plans taken longest ago go first, until the rest fit.
void forget_unused(const fs::path& folder, std::uintmax_t max_bytes) {
  const auto now = fs::file_time_type::clock::now();
  struct Plan {
    fs::file_time_type taken;
    std::uintmax_t size;
    fs::path file;
  };
  std::vector<Plan> plans;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    const bool plan = file.extension() == ".plan", temporary = file.extension() == ".tmp";
    if (!plan && !temporary) continue;
    std::error_code time_ec;
    const auto taken = fs::last_write_time(file, time_ec);
    if (!time_ec && now - taken > (plan ? std::chrono::hours(24 * 30) : std::chrono::hours(24))) {
      std::error_code remove_ec;
      fs::remove(file, remove_ec);
    } else if (plan && !time_ec) {
      std::error_code size_ec;
      const std::uintmax_t size = fs::file_size(file, size_ec);
      if (size_ec) continue;
      plans.push_back({taken, size, file});
      total += size;
    }
  }
  if (total <= max_bytes) return;
  std::sort(plans.begin(), plans.end(),
            [](const Plan& a, const Plan& b) { return a.taken < b.taken; });
  for (const Plan& p : plans) {
    if (total <= max_bytes) break;
    std::error_code remove_ec;
    if (fs::remove(p.file, remove_ec)) total -= p.size;
  }
}

// A name no other writer, in this process or another, picks at the same time.
fs::path temporary_name(const fs::path& path) {
  // The random start keeps processes apart and the atomic count keeps threads apart. The .tmp
  // ending is what forget_unused looks for.
  static std::atomic<std::uint64_t> counter{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                static_cast<unsigned long long>(content_hash(std::to_string(counter++))));
  return path.string() + suffix;
}

}  // namespace

std::string cache_file_bytes(const ScenePlan& plan, const std::vector<Problem>& warnings,
                             std::uint64_t key, const fs::path& scenes_folder,
                             const LoadOptions& options) {
  std::string bytes = write_plan_file(plan, warnings, key);
  if (bytes.empty()) return bytes;
  put_u64(bytes, folders_stamp(used_folders(plan, scenes_folder, options)));
  return bytes += kStampMark;
}

namespace {

void write_cached(const fs::path& path, const LoadResult& loaded, std::uint64_t key,
                  const fs::path& scenes_folder, const LoadOptions& options) {
  const PlanCacheOptions& cache = options.plan_cache;
  std::string bytes = cache_file_bytes(*loaded.plan, loaded.problems, key, scenes_folder, options);
  if (bytes.empty()) return;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  auto skipped = [&](const std::string& why) {
    note(cache, "cannot keep the plan in " + path.parent_path().string() + ": " + why);
  };
  if (ec) return skipped(ec.message());
  fs::path temporary = temporary_name(path);
  const auto reason = [] { return std::error_code(errno, std::generic_category()).message(); };
  std::FILE* out = std::fopen(temporary.c_str(), "wbx");
  if (!out) return skipped("cannot create " + temporary.filename().string() + ": " + reason());
  // The first failure's reason: a full disk shows at the write or only at the close.
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  std::string why = written ? "" : reason();
  if (std::fclose(out) != 0 && written) written = false, why = reason();
  if (written) fs::rename(temporary, path, ec);
  if (!written || ec) {
    const std::string failure = written
                                    ? "cannot rename " + temporary.filename().string() + " to " +
                                          path.filename().string() + ": " + ec.message()
                                    : "cannot write " + temporary.filename().string() + ": " + why;
    fs::remove(temporary, ec);
    return skipped(failure);
  }
  forget_unused(path.parent_path(), cache.max_bytes);
}

}  // namespace

std::uint64_t plan_key(std::string_view text, const std::string& file,
                       const fs::path& scenes_folder, const LoadOptions& options) {
  ContentHash h;
  h.add(plan_file_version);
  h.add(options.plan_cache.version);
  h.add(file);
  h.add(scenes_folder.native());
  h.add(text);
  h.add(options.strict);
  h.add(options.check_files);
  h.add(options.check_clips);
  h.add(options.clip_folder.native());
  const Limits& l = options.limits;
  for (std::size_t limit :
       {l.max_file_bytes, l.max_yaml_depth, l.max_yaml_nodes, l.max_text_bytes, l.max_object_depth,
        l.max_objects, l.max_template_nesting, l.max_errors})
    h.add(limit);
  h.add(options.rosters.size());
  for (const auto& [name, table] : options.rosters) {
    h.add(name);
    h.add(table.name);
    h.add(table.columns.size());
    for (const std::string& c : table.columns) h.add(c);
    h.add(table.rows.size());
    for (const auto& row : table.rows) {
      h.add(row.size());
      for (const std::string& cell : row) h.add(cell);
    }
  }
  return h.value();
}

fs::path plan_cache_file(const fs::path& folder, std::uint64_t key) {
  // 16 hex digits and .plan take 21 characters plus the terminator; key 255 becomes
  // 00000000000000ff.plan.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.plan", static_cast<unsigned long long>(key));
  return folder / name;
}

KeptPlan find_kept_plan(std::string_view text, const std::string& file,
                        const fs::path& scenes_folder, const TypeRegistry& types,
                        const LoadOptions& options) {
  KeptPlan kept{plan_key(text, file, scenes_folder, options), std::nullopt};
  const fs::path path = plan_cache_file(options.plan_cache.folder, kept.key);
  if (std::optional<PlanWithWarnings> cached =
          read_cached(path, kept.key, scenes_folder, types, options)) {
    kept.plan.emplace();
    kept.plan->plan = std::make_shared<const ScenePlan>(std::move(cached->plan));
    kept.plan->problems = std::move(cached->warnings);
  }
  return kept;
}

void keep_plan(std::uint64_t key, const LoadResult& loaded, const fs::path& scenes_folder,
               const LoadOptions& options) {
  write_cached(plan_cache_file(options.plan_cache.folder, key), loaded, key, scenes_folder,
               options);
}

}  // namespace toydeck::scene_file

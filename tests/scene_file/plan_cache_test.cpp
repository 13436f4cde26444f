// SPDX-License-Identifier: MIT
// The plan cache: a plan written and read back is the plan compiled from the file; a cache file
// that is damaged, stale or not a file is ignored with a note and the scene still loads; and a
// change to the file or to what loads it never gets the old plan.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/plan_cache.h"
#include "engine/scene_file/plan_file.h"
#include "engine/scene_file/registered_scenes.h"
#include "engine/scene_file/scene_list.h"
#include "tests/scene_file/test_types.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::scene_file::testing {
namespace {

namespace fs = std::filesystem;

// What round_trip.yaml leaves out: templates repeated over the roster (places with a use), the
// search field, the grid, the slider's colours, a key, a template never used and an event past
// its animation's end (warnings the cache must give back).
constexpr const char* more_of_everything = R"yaml(templates:
  Slot:
    name: "{code}_Card"
    ui: {text: "{code} #{index}"}
  Unused:
    name: Spare
objects:
  - name: Deck
    ui:
      arrange: {columns: 4, rows: 2, paged: true}
      search: {roster: main, button: _Pick}
      track_color: "#102030"
      knob_color: "#405060a0"
      key: enter
      button: ["Deck: SetActive(false)"]
    children:
      - repeat: main
        where: {block: 1}
        template: Slot
  - name: Probe
    components:
      - type: Probe
        cards: [T01.01_Card, T01.02_Card, ~, T01.04_Card]
  - name: Late
    components:
      - type: AnimationPlayer
        length: 0.1
        events: [{time: 1.05, actions: "Late: SetActive(false)"}]
)yaml";

class PlanCache : public ::testing::Test {
 protected:
  PlanCache() {
    register_test_types(types);
    fs::create_directories(folder / "scenes");
    options = test_options();
    options.plan_cache.folder = folder / "plans";
    options.plan_cache.version = "1.0";
    options.plan_cache.on_note = [this](const std::string& n) { notes.push_back(n); };
  }

  fs::path write_scene(const std::string& text) {
    fs::path file = folder / "scenes" / "scene.yaml";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  LoadResult load(const fs::path& file) {
    const SceneLoader loader(types, options, SceneList::of_file(file));
    return loader.load(loader.list().scenes.front());
  }
  // The one file the cache holds.
  fs::path cache_file() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(options.plan_cache.folder))
      files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files.front();
  }

  TypeRegistry types;
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
  LoadOptions options;
  std::vector<std::string> notes;
};

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PlanCache, APlanReadBackIsThePlanCompiledFromTheFile) {
  for (std::string text : {read_bytes(std::string(SCENE_FILE_TEST_DATA) + "/round_trip.yaml"),
                           std::string(more_of_everything)}) {
    LoadResult compiled = SceneLoader(types, options).load_text(text, "scene.yaml");
    ASSERT_TRUE(compiled.plan) << to_string(compiled.problems.front());
    std::string bytes = write_plan_file(*compiled.plan, compiled.problems, 42);
    std::string why;
    std::optional<PlanWithWarnings> read = read_plan_file(bytes, 42, types, why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(read->plan == *compiled.plan);
    EXPECT_EQ(read->warnings, compiled.problems);
  }
  LoadResult warned = SceneLoader(types, options).load_text(more_of_everything, "scene.yaml");
  EXPECT_FALSE(warned.problems.empty());  // the warning above is really carried
}

TEST_F(PlanCache, TheSecondLoadTakesTheCachedPlanWithTheFilesWarnings) {
  fs::path file = write_scene(more_of_everything);
  LoadResult first = load(file);
  ASSERT_TRUE(first.plan);
  LoadResult second = load(file);
  ASSERT_TRUE(second.plan);
  EXPECT_TRUE(*second.plan == *first.plan);
  EXPECT_EQ(second.problems, first.problems);
  EXPECT_TRUE(notes.empty()) << notes.front();

  // Taken from the cache indeed: another plan put under this key is what loads.
  const std::uint64_t key = plan_key(read_bytes(file), file.string(), file.parent_path(), options);
  LoadResult other =
      SceneLoader(types, options).load_text("objects:\n  - name: Other\n", "other.yaml");
  std::ofstream(cache_file(), std::ios::binary)
      << cache_file_bytes(*other.plan, {}, key, file.parent_path(), options);
  EXPECT_EQ(load(file).plan->objects.front().name, "Other");
}

// Each damage is noticed, said once, and mended: the scene loads from its file and the cache
// holds a sound plan again.
TEST_F(PlanCache, ADamagedCacheFileIsIgnoredWithANoteAndRewritten) {
  fs::path file = write_scene(more_of_everything);
  const std::shared_ptr<const ScenePlan> fresh = load(file).plan;
  const fs::path cached = cache_file();
  const std::string sound = read_bytes(cached);
  const std::size_t header = 40;
  auto flipped = [&](std::size_t at) {
    std::string s = sound;
    s[at] = static_cast<char>(s[at] ^ 0x20);
    return s;
  };
  struct Damage {
    const char* what;
    std::string bytes;
    const char* said;
  };
  const std::vector<Damage> damages = {
      {"empty", "", "not a plan file"},
      {"cut in the header", sound.substr(0, 20), "not a plan file"},
      {"only the header", sound.substr(0, header), "cut short"},
      {"cut in the middle", sound.substr(0, sound.size() / 2), "cut short"},
      {"one byte short", sound.substr(0, sound.size() - 1), "cut short"},
      {"a byte flipped", flipped(sound.size() / 2), "checksum"},
      {"another magic", flipped(0), "not a plan file"},
      {"another version", flipped(8), "format version"},
      {"another key", flipped(16), "other content"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << d.bytes;
    notes.clear();
    LoadResult loaded = load(file);
    ASSERT_TRUE(loaded.plan);
    EXPECT_TRUE(*loaded.plan == *fresh);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("ignored"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find(d.said), std::string::npos) << notes[0];
    EXPECT_EQ(read_bytes(cached), sound);
  }

  // A folder in the file's place cannot be replaced: said, and the scene still loads.
  fs::remove(cached);
  fs::create_directories(cached / "inside");
  notes.clear();
  LoadResult loaded = load(file);
  ASSERT_TRUE(loaded.plan);
  EXPECT_TRUE(*loaded.plan == *fresh);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find("not a file"), std::string::npos) << notes[0];
  EXPECT_NE(notes[1].find("cannot keep"), std::string::npos) << notes[1];
}

TEST_F(PlanCache, APlanNamingWhatTheProgramDoesNotKnowIsRefused) {
  LoadResult compiled = SceneLoader(types, options).load_text(more_of_everything, "scene.yaml");
  ASSERT_TRUE(compiled.plan);
  std::string bytes = write_plan_file(*compiled.plan, compiled.problems, 7);
  TypeRegistry engine_only;  // no Probe
  register_engine_types(engine_only);
  std::string why;
  EXPECT_FALSE(read_plan_file(bytes, 7, engine_only, why));
  EXPECT_NE(why.find("component type Probe"), std::string::npos) << why;
}

TEST_F(PlanCache, AFolderThatCannotBeWrittenIsSkippedWithANote) {
  std::ofstream(folder / "plans") << "a file where the folder would be";
  fs::path file = write_scene(more_of_everything);
  for (int load_number = 0; load_number < 2; ++load_number) {
    notes.clear();
    EXPECT_TRUE(load(file).plan);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("cannot keep the plan"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("Not a directory"), std::string::npos) << "with its reason";
  }
}

TEST_F(PlanCache, PlansUnusedForAMonthGoWhenANewOneIsWritten) {
  fs::path file = write_scene("objects:\n  - name: A\n");
  ASSERT_TRUE(load(file).plan);
  const fs::path used = cache_file();
  const fs::path unused = options.plan_cache.folder / "0123456789abcdef.plan";
  const fs::path left = options.plan_cache.folder / "0123456789abcdef.plan.1.tmp";
  for (const fs::path& p : {used, unused, left}) {
    std::ofstream(p, std::ios::app).flush();
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
  }
  ASSERT_TRUE(load(file).plan);  // taken from the cache: in use again
  write_scene("objects:\n  - name: B\n");
  ASSERT_TRUE(load(file).plan);  // a new plan written
  EXPECT_TRUE(fs::exists(used));
  EXPECT_FALSE(fs::exists(unused));
  EXPECT_FALSE(fs::exists(left));
}

// The cache has a size: past it, the plans taken longest ago go first.
TEST_F(PlanCache, PastItsSizeThePlansTakenLongestAgoGo) {
  std::vector<fs::path> kept;
  for (int i = 0; i < 3; ++i) {
    fs::path file = write_scene("objects:\n  - name: Scene" + std::to_string(i) + "\n");
    ASSERT_TRUE(load(file).plan);
    for (const auto& e : fs::directory_iterator(options.plan_cache.folder))
      if (std::find(kept.begin(), kept.end(), e.path()) == kept.end()) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(i + 1));
    // Taken a day apart, the first longest ago.
    fs::last_write_time(kept.back(),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * (9 - i)));
  }
  options.plan_cache.max_bytes = fs::file_size(kept[1]) + fs::file_size(kept[2]) + 1;
  fs::path file = write_scene("objects:\n  - name: Scene3\n");
  ASSERT_TRUE(load(file).plan);  // a new plan written: now over the size
  EXPECT_FALSE(fs::exists(kept[0])) << "the plan taken longest ago stays";
  EXPECT_FALSE(fs::exists(kept[1]));
  EXPECT_TRUE(fs::exists(kept[2]));
}

// Every input of a load is in its key: change any one and the old plan is not found.
TEST_F(PlanCache, EveryInputOfALoadChangesTheKey) {
  const std::string text = more_of_everything;
  const fs::path scenes = folder / "scenes";
  const std::uint64_t base = plan_key(text, "scene.yaml", scenes, options);
  EXPECT_EQ(plan_key(text, "scene.yaml", scenes, options), base);
  const std::vector<std::pair<const char*, std::function<void(LoadOptions&)>>> changes = {
      {"strict", [](LoadOptions& o) { o.strict = true; }},
      {"file checks", [](LoadOptions& o) { o.check_files = false; }},
      {"clip checks", [](LoadOptions& o) { o.check_clips = false; }},
      {"clip folder", [](LoadOptions& o) { o.clip_folder = "/elsewhere"; }},
      {"a limit", [](LoadOptions& o) { o.limits.max_objects = 100; }},
      {"a roster cell", [](LoadOptions& o) { o.rosters["main"].rows[5][0] = "T99.99"; }},
      {"a roster column", [](LoadOptions& o) { o.rosters["main"].columns.push_back("name"); }},
      {"the program's version", [](LoadOptions& o) { o.plan_cache.version = "1.1"; }},
  };
  for (const auto& [what, change] : changes) {
    LoadOptions changed = options;
    change(changed);
    EXPECT_NE(plan_key(text, "scene.yaml", scenes, changed), base) << what;
  }
  EXPECT_NE(plan_key(text + " ", "scene.yaml", scenes, options), base) << "the file's bytes";
  EXPECT_NE(plan_key(text, "other.yaml", scenes, options), base) << "the file's name";
  fs::create_directories(scenes / "pictures");
  EXPECT_EQ(plan_key(text, "scene.yaml", scenes, options), base) << "the disk is not in the key";
}

// A plan stands for the folders its pictures were found in, at any depth, and for those only:
// a picture deleted two folders down makes the next load read the file (and fail, as loading
// without the cache does), a file anywhere else leaves the plan in use.
TEST_F(PlanCache, OnlyTheFoldersOfItsPicturesRenewAPlan) {
  const fs::path picture = folder / "scenes" / "pictures" / "deep" / "down" / "p.svg";
  fs::create_directories(picture.parent_path());
  std::ofstream(picture) << "<svg/>";
  const fs::path file =
      write_scene("objects:\n  - {name: A, ui: {image: pictures/deep/down/p.svg}}\n");
  ASSERT_TRUE(load(file).plan);
  const auto inode = [&] {
    struct stat st {};
    ::stat(cache_file().c_str(), &st);
    return st.st_ino;
  };
  const auto kept = inode();

  std::ofstream(folder / "scenes" / "notes.txt") << "an author's notes\n";
  fs::create_directories(folder / "scenes" / "drafts");
  ASSERT_TRUE(load(file).plan);
  EXPECT_EQ(inode(), kept) << "the kept plan was rewritten: something unrelated renewed it";

  fs::remove(picture);
  const LoadResult gone = load(file);
  EXPECT_FALSE(gone.plan) << "the cached plan was taken for a scene whose picture is gone";
  ASSERT_FALSE(gone.problems.empty());
  EXPECT_NE(gone.problems.front().message.find("p.svg"), std::string::npos)
      << gone.problems.front().message;
}

TEST_F(PlanCache, AChangedFileOrRosterLoadsAfreshNotTheOldPlan) {
  fs::path file = write_scene(more_of_everything);
  ASSERT_TRUE(load(file).plan);
  write_scene(std::string(more_of_everything) + "  - name: Added\n");
  EXPECT_EQ(load(file).plan->objects.back().name, "Added");

  options.rosters["main"].rows[2][0] = "T01.99";  // the third card's code, T01.03
  std::shared_ptr<const ScenePlan> plan = load(file).plan;
  ASSERT_TRUE(plan);
  EXPECT_TRUE(std::any_of(plan->objects.begin(), plan->objects.end(),
                          [](const PlannedObject& o) { return o.name == "T01.99_Card"; }));
  EXPECT_TRUE(notes.empty()) << notes.front();
}

// Registered scenes take the cache on their first load only; reading a scene again (live
// reload) reads its file, whatever the cache holds.
TEST_F(PlanCache, RegisteredScenesLoadThroughItAndRereadTheFile) {
  write_scene("objects:\n  - name: FromTheFile\n");
  std::ofstream(folder / "scenes" / "scenes.yaml") << "scenes:\n  S: scene.yaml\n";
  std::vector<Problem> problems;
  SceneList list = load_scene_list(folder / "scenes" / "scenes.yaml", problems);
  Runtime runtime(types);
  auto registered = register_scenes(runtime, SceneLoader(types, options, list));
  runtime.load_scene("S");
  runtime.frame(0);
  ASSERT_NE(runtime.scene()->find("FromTheFile"), nullptr);
  fs::path cached = cache_file();

  std::ofstream(cached, std::ios::trunc) << "damaged";
  EXPECT_TRUE(registered->reread("S").empty());
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(read_bytes(cached), "damaged");
}

}  // namespace
}  // namespace toydeck::scene_file::testing

// SPDX-License-Identifier: MIT
// Where the library finds a clip (a pack, then the clip folders in order) and how it lets go of
// one whose file changed, so that live reload plays what is on disk now.
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include "tests/audio/test_clips.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::audio {
namespace {

using test_support::ScratchFolder;
using testing::tone;
using testing::wav_bytes;

// A clip file of `frames` samples, so that which file was read shows in the clip's length.
void write_clip(const ScratchFolder& root, const std::string& name, int frames) {
  root.write(name, wav_bytes(tone(frames, 0.5f, 440), 48'000, 1));
}

std::size_t length_of(ClipLibrary& clips, const std::string& clip) {
  const auto loaded = clips.load(clip);
  return loaded ? loaded->samples.size() : 0;
}

TEST(ClipLibrary, FindsAClipInThePackThenTheFoldersInOrderAndReadsItAgainOnceForgotten) {
  const ScratchFolder root;
  write_clip(root, "own/belt/Hum.wav", 100);
  write_clip(root, "made/belt/Hum.wav", 200);
  write_clip(root, "made/belt/Buzz.wav", 300);
  std::vector<std::string> reports;
  ClipLibrary clips({root.path() / "own", root.path() / "made"},
                    [&](std::string_view m) { reports.emplace_back(m); },
                    {ClipPack::open(root.path() / "pack")});
  EXPECT_EQ(length_of(clips, "belt/Hum.wav"), 100u) << "the scenes' own clip, before the made one";
  EXPECT_EQ(length_of(clips, "belt/Buzz.wav"), 300u) << "a made clip the scenes do not have";

  write_clip(root, "own/belt/Hum.wav", 150);
  EXPECT_EQ(length_of(clips, "belt/Hum.wav"), 100u) << "kept until told";
  clips.forget("belt/Hum.wav");
  EXPECT_EQ(length_of(clips, "belt/Hum.wav"), 150u);

  root.write("pack/belt/Buzz.ogg",
             wav_bytes(tone(400, 0.5f, 440), 48'000, 1));  // a WAV, by its bytes
  clips.forget("belt/Buzz.ogg");                           // as a pack file that came is named
  EXPECT_EQ(length_of(clips, "belt/Buzz.wav"), 400u) << "a pack file that came after the start";
  EXPECT_TRUE(reports.empty()) << reports.front();
}

// The clips a pack replaces decode to a budget together: past it, the scene's own clip plays and
// the report says which budget was missed; a pack clip let go of no longer counts.
TEST(ClipLibrary, APacksClipsTogetherStayWithinTheirDecodedBudget) {
  const ScratchFolder root;
  for (const char* name : {"A", "B", "C"}) {
    write_clip(root, std::string("pack/") + name + ".wav", 1000);  // 4,000 bytes decoded
    write_clip(root, std::string("own/") + name + ".wav", 10);
  }
  std::vector<std::string> reports;
  ClipLibrary clips({root.path() / "own"}, [&](std::string_view m) { reports.emplace_back(m); },
                    {ClipPack::open(root.path() / "pack")});
  clips.limit_pack_decoding(9'000);
  std::shared_ptr<const Clip> a = clips.load("A.wav");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->samples.size(), 1000u);
  EXPECT_EQ(length_of(clips, "B.wav"), 1000u);
  EXPECT_EQ(length_of(clips, "C.wav"), 10u) << "past the pack's budget: the scene's own clip";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("it decodes to 3.90 KiB (1 channel at 48000 Hz for 0 min 0 s); the "
                            "budget is 1000 bytes, what is left of the 8.78 KiB the pack's clips "
                            "may decode to together; the scene's own clip 'C.wav' plays instead"),
            std::string::npos)
      << reports[0];

  clips.drop_unused();  // B is held by nobody: its share of the budget comes back
  clips.forget("C.wav");
  EXPECT_EQ(length_of(clips, "C.wav"), 1000u);
  EXPECT_EQ(length_of(clips, "A.wav"), 1000u) << "still held, still counted once";
}

}  // namespace
}  // namespace toydeck::audio

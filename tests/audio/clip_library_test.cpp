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

}  // namespace
}  // namespace toydeck::audio

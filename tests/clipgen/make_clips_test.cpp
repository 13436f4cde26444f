// SPDX-License-Identifier: MIT
// scripts/make-clips.sh run on manifests from the generator: texts that look like options are
// spoken rather than obeyed, the clips are the same byte for byte on every run, clips newer than
// the manifest are kept. The project's own set is checked in made_clips_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wav_file.h"
#include "tools/clipgen/manifest.h"

namespace toydeck::clipgen {
namespace {

using test_support::read_file;
using test_support::read_wav;
using test_support::run;
using test_support::ScratchFolder;

// Each test prepares a manifest in a scratch folder, runs the maker script on it through bash and
// judges the run by its exit code, its output and the files it leaves. Most manifests start as
// recipe text that write_manifest turns into manifest lines. Where a test needs particular raw
// fields, it writes the tab-separated line itself. Programs run with the scratch folder as working
// folder, so a relative output such as "out" lands inside it. The Festival tests skip themselves
// when that program is not installed.
const std::string maker = TOYDECK_MAKE_CLIPS;

// A manifest of `names` from recipe file text, written to `folder`/manifest.tsv.
std::filesystem::path write_manifest(const ScratchFolder& folder, const std::string& recipe_text,
                                     const std::vector<std::string>& names,
                                     SpeechEngine engine = SpeechEngine::EspeakNg) {
  const YamlFile file = YamlFile::load(folder.write("recipes.yaml", recipe_text));
  const RecipeBook book = RecipeBook::read(file);
  const auto& recipes = book.fixed(names);
  std::vector<Clip> clips;
  for (const std::string& name : names) {
    // The result of find is used without comparing it to end(), so every name passed in must have
    // an entry under "fixed:" in the recipe text. "test" becomes the clip's folder: the name
    // "version" is later looked for at out/test/version.wav.
    clips.push_back(fixed_clip("test", name, recipes.find(name)->second));
  }
  return folder.write("manifest.tsv", manifest_text(clips, engine));
}

// Ends at "fixed:", so a test appends its own entries, each indented by two spaces to fall under
// that key.
const std::string recipe_head =
    "voices:\n  plain: {voice: en-us, pitch: 50, speed: 200}\n"
    "finish: [[channels, 1], [gain, -n, -3]]\n"
    "fixed:\n";

TEST(MakeClips, SpeaksTextsThatLookLikeOptions) {
  const ScratchFolder folder;
  // espeak-ng's -w option names a file to write the sound to. If the text were taken as an option,
  // the sound would go to this path, so the path must not exist after the run.
  const std::filesystem::path hijacked = folder.path() / "hijacked.wav";
  const std::filesystem::path manifest =
      write_manifest(folder,
                     recipe_head +
                         "  version: {say: \"--version\", voice: plain}\n"
                         "  hijack: {say: \"-w" +
                         hijacked.string() + "\", voice: plain}\n",
                     {"version", "hijack"});

  const auto made = run({"bash", maker, "out", manifest.string()}, folder.path());
  ASSERT_EQ(made.exit_code, 0) << made.output();
  for (const char* clip : {"out/test/version.wav", "out/test/hijack.wav"}) {
    const auto wav = read_wav(folder.path() / clip);
    ASSERT_TRUE(wav) << clip;
    EXPECT_GT(wav->seconds, 0.3) << clip << " should say its text";
  }
  EXPECT_FALSE(std::filesystem::exists(hijacked));
}

TEST(MakeClips, MakesTheSameBytesEveryRunAndKeepsNewerClips) {
  const ScratchFolder folder;
  const std::filesystem::path manifest = write_manifest(
      folder,
      recipe_head +
          "  spoken: {say: \"Echo!\", voice: plain, chain: [[pad, 0, 0.2], [reverb, 40]]}\n"
          "  noise: {sox: [[synth, 0.2, pinknoise], [fade, q, 0.01, 0.2, 0.1]]}\n",
      {"spoken", "noise"});

  // Two separate output folders make both runs start from nothing; in a shared folder the second
  // could keep the first's clips, and the comparison would prove nothing. The noise clip matters
  // most here, as a fresh random seed per run would change its samples.
  for (const char* out : {"first", "second"}) {
    const auto made = run({"bash", maker, out, manifest.string()}, folder.path());
    ASSERT_EQ(made.exit_code, 0) << made.output();
  }
  for (const char* clip : {"test/spoken.wav", "test/noise.wav"}) {
    EXPECT_EQ(read_file(folder.path() / "first" / clip), read_file(folder.path() / "second" / clip))
        << clip;
  }

  const std::filesystem::path kept = folder.path() / "first/test/noise.wav";
  // Taken before the third run, so that an unchanged time shows the clip was not rewritten,
  // whatever the output says.
  const auto made_at = std::filesystem::last_write_time(kept);
  const auto again = run({"bash", maker, "first", manifest.string()}, folder.path());
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_NE(again.output().find("all 2 up to date"), std::string::npos) << again.output();
  EXPECT_EQ(std::filesystem::last_write_time(kept), made_at);
}

TEST(MakeClips, RefusesAPathOutsideTheClipFolder) {
  const ScratchFolder folder;
  const std::filesystem::path manifest =
      folder.write("manifest.tsv", "test/../../escaped.wav\tsox\tsynth 0.1 sine 440\n");
  const auto made = run({"bash", maker, "out/clips", manifest.string()}, folder.path());
  EXPECT_NE(made.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped.wav"));
}

// A text is a Scheme string inside Festival's batch: quotes, backslashes and brackets in it must
// be spoken, never evaluated.
TEST(MakeClips, FestivalSpeaksTextsThatLookLikeScheme) {
  // "command -v" is built into the shell, so it has to be asked through sh.
  if (run({"sh", "-c", "command -v festival"}, ".").exit_code != 0) {
    GTEST_SKIP() << "Festival is not installed";
  }
  const ScratchFolder folder;
  const std::filesystem::path hijacked = folder.path() / "hijacked";
  const std::filesystem::path manifest =
      write_manifest(folder,
                     "voices:\n  plain: {voice: en-us, pitch: 50, speed: 200, festival: "
                     "cmu_us_slt_arctic_hts}\n"
                     "finish: [[channels, 1], [gain, -n, -3]]\n"
                     "fixed:\n"
                     "  quoted: {say: 'Go\\\\\") (system \"touch " +
                         hijacked.string() + "\") (quote \"', voice: plain}\n",
                     {"quoted"}, SpeechEngine::Festival);
  // Without this check the manifest could name espeak-ng instead, and the test would pass without
  // any Scheme being involved.
  ASSERT_NE(read_file(manifest).find("\tfestival\t"), std::string::npos);

  const auto made = run({"bash", maker, "out", manifest.string()}, folder.path());
  ASSERT_EQ(made.exit_code, 0) << made.output();
  const auto wav = read_wav(folder.path() / "out/test/quoted.wav");
  ASSERT_TRUE(wav);
  // A text cut off at its first quote would say little more than "Go", well short of a second.
  EXPECT_GT(wav->seconds, 1.0) << "should say the whole text";
  EXPECT_FALSE(std::filesystem::exists(hijacked));
}

// A tuned voice speaks through its own tuned copy of the model; tuning words that are not the
// generator's numbers never reach Festival, and only their clip fails.
TEST(MakeClips, FestivalSpeaksTunedAndRefusesTuningThatIsNotNumbers) {
  if (run({"sh", "-c", "command -v festival"}, ".").exit_code != 0) {
    GTEST_SKIP() << "Festival is not installed";
  }
  const ScratchFolder folder;
  const std::filesystem::path hijacked = folder.path() / "hijacked";
  // The fields after the path: engine, voice, text, an empty effect chain (the two tabs together),
  // character, and then the tuning that each line adds.
  const std::string line = "\tfestival\tcmu_us_slt_arctic_hts\tGo!\t\tcard\t";
  const std::filesystem::path manifest = folder.write(
      "manifest.tsv", "test/low.wav" + line + "pitch=-12 range=1 rate=1.2 alpha=0.5\n" +
                          "test/bad.wav" + line + "pitch=0 range=1 rate=1)) (system \"touch " +
                          hijacked.string() + "\") ((quote 1\n");

  const auto made = run({"env", "CLIP_TUNEVOICE=" + std::string(TOYDECK_TUNEVOICE), "bash", maker,
                         "out", manifest.string()},
                        folder.path());
  // The exit code covers the whole run, so the message and low.wav are what tell the failed clip
  // from the good one.
  EXPECT_NE(made.exit_code, 0);
  EXPECT_NE(made.output().find("test/bad.wav could not be made"), std::string::npos)
      << made.output();
  EXPECT_TRUE(read_wav(folder.path() / "out/test/low.wav")) << made.output();
  EXPECT_FALSE(std::filesystem::exists(hijacked));
}

}  // namespace
}  // namespace toydeck::clipgen

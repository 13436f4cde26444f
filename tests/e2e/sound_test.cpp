// SPDX-License-Identifier: MIT
// The sound of whole runs, written by `toydeck run --wav` and measured as a listener would meet
// it: the belt's ten-card reading, every call and line starting in one frame, must not clip; a
// person's clip pack is heard in place of the made clips, a scene folder's own clips beside them,
// and `check` tells what is wrong in either.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wav_file.h"

namespace {

namespace fs = std::filesystem;
using toydeck::test_support::read_wav;
using toydeck::test_support::run_toydeck;
using toydeck::test_support::RunResult;
using toydeck::test_support::ScratchFolder;
using toydeck::test_support::WavFile;

const fs::path sound_scripts = E2E_SOUND_DIR;

// Makes a clip file with sox (the build made the clips with it): `synth` words, then the format.
void make_clip(const fs::path& file, const std::string& synth, const std::string& format) {
  fs::create_directories(file.parent_path());
  const std::string command = "sox -n -R -D " + format + " " + file.string() + " synth " + synth;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The strength of the `hz` tone in `samples` (Goertzel), relative to full scale.
double tone_level(const std::vector<float>& samples, double hz) {
  const double w = 2 * M_PI * hz / 48'000, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (const float x : samples) {
    const double s = x + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(samples.size());
}

// The samples of `toydeck run ARGS --wav …`; none, with a failure, when the run fails.
std::vector<float> heard_in_run(const ScratchFolder& scratch, const std::string& args) {
  const fs::path wav = scratch / "run.wav";
  const RunResult run = run_toydeck("run " + args + " --wav " + wav.string());
  if (run.exit_code != 0) {
    ADD_FAILURE() << "toydeck run " << args << " failed:\n" << run.output();
    return {};
  }
  std::optional<WavFile> heard = read_wav(wav);
  if (!heard) ADD_FAILURE() << "no WAV from toydeck run " << args;
  return heard ? heard->samples : std::vector<float>{};
}

// The same run without the clip pack (heard[false]) and with it (heard[true]).
std::array<std::vector<float>, 2> heard_without_and_with(const ScratchFolder& scratch,
                                                         const std::string& args,
                                                         const fs::path& pack) {
  return {heard_in_run(scratch, args), heard_in_run(scratch, args + " --clips " + pack.string())};
}

bool have_clips() {
  return fs::exists(fs::path(TOYDECK_CLIP_FOLDER) / "belt" / "HeroCall.wav");
}

TEST(RunSound, TenCardsReadAtOnceNeitherClipNorFlatTop) {
  if (!have_clips()) GTEST_SKIP() << "this build makes no clips";
  const ScratchFolder scratch;
  const fs::path wav = scratch / "run.wav";
  const RunResult run = run_toydeck("run " + (sound_scripts / "ten_cards.txt").string() +
                                    " --scene Belt --wav " + wav.string());
  ASSERT_EQ(run.exit_code, 0) << run.output();
  const std::optional<WavFile> heard = read_wav(wav);
  ASSERT_TRUE(heard);
  const std::vector<float>& samples = heard->samples;

  EXPECT_LE(20 * std::log10(heard->peak), -0.3);
  EXPECT_GT(20 * std::log10(heard->peak), -3.0) << "the limiter should have had work";

  // Samples at the ceiling (within one step of the peak) come one or two at a time, at the top of
  // a wave; a run of three or more is a wave held flat.
  const double step = 1.0 / 32768;
  int flat = 0, longest = 0;
  for (const float s : samples) {
    flat = std::abs(s) >= heard->peak - step ? flat + 1 : 0;
    longest = std::max(longest, flat);
  }
  EXPECT_LT(longest, 3);

  // The reading is made in frame 1 (samples 800 to 1599 at 60 frames a second): it sounds there.
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  EXPECT_GE(first, 800u);
  EXPECT_LT(first, 1600u);
}

// A pack of three clips in three forms (16-bit WAV, Ogg Vorbis, 8-bit stereo WAV at 22.05 kHz),
// each a tone of its own: each tone is heard in the run with the pack, and none without it.
TEST(RunSound, AClipPacksClipsAreHeardInPlaceOfTheMadeOnes) {
  if (!have_clips()) GTEST_SKIP() << "this build makes no clips";
  const ScratchFolder scratch;
  const fs::path pack = scratch / "pack";
  make_clip(pack / "belt" / "HeroCall.wav", "0.5 sine 1000", "-r 48000 -b 16 -c 1");
  make_clip(pack / "belt" / "T01.01_Sound.ogg", "0.5 sine 1500", "-r 48000 -c 1");
  make_clip(pack / "belt" / "T03_DJ.wav", "0.5 sine 2500", "-r 22050 -b 8 -c 2");
  const fs::path script = scratch / "read.txt";
  std::ofstream(script) << "set T01.01_Card on\nset T03.02_Card on\n"
                           "call TavrinTitle.DriverCallTitle\ncall TavrinCard.Driver\nwait 2\n";

  const auto heard = heard_without_and_with(scratch, script.string() + " --scene Belt", pack);
  for (const double hz : {1000.0, 1500.0, 2500.0}) {
    EXPECT_GT(tone_level(heard[true], hz), 10 * tone_level(heard[false], hz)) << hz << " Hz";
  }
}

// `check` names each pack file that cannot be used, with its path and why, and each that
// replaces nothing, with the nearest clip's name; the broken file fails the check.
TEST(RunSound, CheckReportsAPacksBrokenAndStrayFiles) {
  if (!have_clips()) GTEST_SKIP() << "this build makes no clips";
  const ScratchFolder scratch;
  const fs::path pack = scratch / "pack";
  make_clip(pack / "gun" / "HeroCall.wav", "0.2 sine 440", "-r 48000 -b 16 -c 1");
  make_clip(pack / "gun" / "V01_Sond.wav", "0.2 sine 440", "-r 48000 -b 16 -c 1");
  std::ofstream(pack / "gun" / "V01_Sound.wav") << "RIFF, and then nothing a WAV holds";
  fs::create_symlink("/etc/hostname", pack / "gun" / "V03_Sound.wav");
  ASSERT_EQ(::mkfifo((pack / "gun" / "V04_Sound.wav").c_str(), 0600), 0);  // would never end

  const RunResult check = run_toydeck("check --clips " + pack.string());
  EXPECT_EQ(check.exit_code, 1);
  const std::string said = check.output();
  for (const std::string& line :
       {(pack / "gun" / "V01_Sound.wav").string() + ": error: cannot be loaded: ",
        (pack / "gun" / "V03_Sound.wav").string() +
            ": error: refused: a symbolic link out of the pack",
        (pack / "gun" / "V04_Sound.wav").string() + ": error: refused: not a regular file",
        (pack / "gun" / "V01_Sond.wav").string() +
            ": warning: replaces no clip; nearest: gun/V01_Sound",
        "clip pack " + pack.string() + ": 5 files, replacing 1 of the "}) {
    EXPECT_NE(said.find(line), std::string::npos) << line << "\nin:\n" << said;
  }
}

// A scene folder's own clips/: a new clip is found there, one of the same path as a made clip
// is heard in its place, and a pack overrides both; `check` finds the new clip, names both
// folders when a clip is in neither, and takes a pack file replacing an own clip as replacing one.
TEST(RunSound, AScenesOwnClipsAreFoundBesideTheMadeOnesAndAPackOverridesThem) {
  if (!have_clips()) GTEST_SKIP() << "this build makes no clips";
  const ScratchFolder scratch;
  const fs::path scenes = scratch / "scenes", pack = scratch / "pack";
  fs::create_directories(scenes);
  std::ofstream(scenes / "scenes.yaml") << "scenes:\n  Own: own.yaml\n";
  const auto write_scene = [&](const std::string& extra) {
    std::ofstream(scenes / "own.yaml")
        << "objects:\n"
           "  - {name: New, components: [{type: SoundSource, clip: mine/Boom.wav}]}\n"
           "  - {name: Made, components: [{type: SoundSource, clip: ui/click.wav}]}\n"
           "  - name: Play\n"
           "    components: [Quitapp]\n"
           "    ui:\n"
           "      rect: {anchor_min: [0, 0], anchor_max: [0, 0], offset_max: [200, 200]}\n"
           "      button: [\"New: SoundSource.Play\", \"Made: SoundSource.Play\"]\n"
        << extra;
  };
  write_scene("");
  make_clip(scenes / "clips" / "mine" / "Boom.wav", "0.5 sine 1000", "-r 48000 -b 16 -c 1");
  make_clip(scenes / "clips" / "ui" / "click.wav", "0.5 sine 1500", "-r 48000 -b 16 -c 1");
  make_clip(pack / "mine" / "Boom.wav", "0.5 sine 2500", "-r 48000 -b 16 -c 1");
  const fs::path script = scratch / "play.txt";
  std::ofstream(script) << "call New SoundSource.Play\ncall Made SoundSource.Play\nwait 1\n";

  const auto heard = heard_without_and_with(
      scratch, script.string() + " --scenes " + scenes.string() + " --scene Own", pack);
  EXPECT_GT(tone_level(heard[false], 1000), 0.01) << "the new clip, from the scene folder";
  EXPECT_GT(tone_level(heard[false], 1500), 0.01) << "the own clip, in place of the made one";
  EXPECT_GT(tone_level(heard[true], 2500), 10 * tone_level(heard[true], 1000)) << "the pack's";

  const RunResult strict =
      run_toydeck("check --strict --scenes " + scenes.string() + " --clips " + pack.string());
  EXPECT_EQ(strict.exit_code, 0) << strict.output();
  EXPECT_EQ(strict.output().find("replaces no clip"), std::string::npos) << strict.output();

  write_scene("  - {name: Lost, components: [{type: SoundSource, clip: mine/Gone.wav}]}\n");
  const RunResult check = run_toydeck("check --scenes " + scenes.string());
  EXPECT_EQ(check.exit_code, 1);
  const std::string said = check.output();
  for (const fs::path& folder : {scenes / "clips", fs::path(TOYDECK_CLIP_FOLDER)})
    EXPECT_NE(said.find("no such file in " + folder.string()), std::string::npos) << said;
}

}  // namespace

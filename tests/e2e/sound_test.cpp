// The sound of whole runs, written by `toydeck run --wav` and measured as a listener would meet
// it: the belt's ten-card reading, every call and line starting in one frame, must not clip.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path sound_scripts = E2E_SOUND_DIR;

// A scratch folder of its own for each test, removed afterwards.
struct Scratch {
  fs::path path = fs::temp_directory_path() /
                  ("toydeck-sound-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { fs::create_directories(path); }
  ~Scratch() { fs::remove_all(path); }
};

// Runs toydeck with `args` (stderr to `log`); its exit code.
int run_toydeck(const std::string& args, const fs::path& log) {
  const int status = std::system((std::string(TOYDECK_EXE) + " " + args + " >/dev/null 2>" +
                                  log.string()).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The samples of the 16-bit mono WAV the run wrote.
std::optional<std::vector<std::int16_t>> read_run_wav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return std::nullopt;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(bytes[at + 4 + i]);
    if (bytes.compare(at, 4, "data") == 0) {
      std::vector<std::int16_t> samples(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[at + 8 + 2 * i]) |
            static_cast<unsigned char>(bytes[at + 9 + 2 * i]) << 8);
      }
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

bool have_clips() { return fs::exists(fs::path(TOYDECK_CLIP_FOLDER) / "belt" / "HeroCall.wav"); }

TEST(RunSound, TenCardsReadAtOnceNeitherClipNorFlatTop) {
  if (!have_clips()) GTEST_SKIP() << "this build makes no clips";
  const Scratch scratch;
  const fs::path wav = scratch.path / "run.wav";
  ASSERT_EQ(run_toydeck("run " + (sound_scripts / "ten_cards.txt").string() +
                            " --scene Belt --wav " + wav.string(),
                        scratch.path / "log"),
            0);
  const auto samples = read_run_wav(wav);
  ASSERT_TRUE(samples);

  int peak = 0;
  for (const std::int16_t s : *samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(20 * std::log10(peak / 32768.0), -0.3);
  EXPECT_GT(20 * std::log10(peak / 32768.0), -3.0) << "the limiter should have had work";

  // Samples at the ceiling (within one step of the peak) come one or two at a time, at the top of
  // a wave; a run of three or more is a wave held flat.
  int run = 0, longest = 0;
  for (const std::int16_t s : *samples) {
    run = std::abs(static_cast<int>(s)) >= peak - 1 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest, 3);

  // The reading is made in frame 1 (samples 800 to 1599 at 60 frames a second): it sounds there.
  std::size_t first = 0;
  while (first < samples->size() && (*samples)[first] == 0) ++first;
  EXPECT_GE(first, 800u);
  EXPECT_LT(first, 1600u);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Bad input of every kind, given to the real executable: each ends in its message and exit code,
// never in a crash, a success that wrote nothing, or a message that repeats raw control bytes or
// megabytes of the input. Large inputs are made here, at test time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/ogg_claim.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using toydeck::test_support::run_toydeck;
using toydeck::test_support::RunResult;
using toydeck::test_support::ScratchFolder;

struct HostileInput {
  const char* name;
  std::function<void(const fs::path& dir)> make;  // writes the case's files into `dir`
  std::string args;                               // "{dir}" stands for the case's folder
  int exit_code;
  std::string message;  // found in stderr
  const char* written;  // a file in {dir} that must exist, not empty, afterwards; or nullptr
};

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

auto script(std::string text) {
  return [text](const fs::path& dir) { write(dir / "s.txt", text); };
}
auto trace(std::string text) {
  return [text](const fs::path& dir) { write(dir / "t.jsonl", text); };
}
const auto nothing = [](const fs::path&) {};

// A scene folder with one scene, "Bomb", whose file is `yaml`; checked with `check --scenes`.
auto scene(std::function<std::string()> yaml) {
  return [yaml](const fs::path& dir) {
    write(dir / "scenes.yaml", "scenes:\n  Bomb: bomb.yaml\n");
    write(dir / "bomb.yaml", yaml());
  };
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each is a few kilobytes or megabytes that once asked for gigabytes or the whole stack.
std::string minus_signs() {
  return "objects:\n  - name: A\n    transform: {position: {x: \"" + std::string(100'000, '-') +
         "1\"}}\n";
}
std::string aliased_text() {  // a 4 MB text aliased 2,000 times
  std::string yaml =
      "objects:\n  - {name: A, ui: {text: &t \"" + std::string(4 << 20, 'x') + "\"}}\n";
  for (int i = 0; i < 2000; ++i) yaml += "  - {name: B" + std::to_string(i) + ", ui: {text: *t}}\n";
  return yaml;
}
std::string templated_text() {  // a 2 MB text repeated over the belt's 269 rows
  return "templates:\n  Slot: {name: \"{code}_Slot\", ui: {text: \"" + std::string(2 << 20, 'x') +
         "\"}}\nobjects:\n  - name: Deck\n    children: [{repeat: main, template: Slot}]\n";
}
std::string nested_placeholders() {  // three levels of 1,000 placeholders: 10^10 bytes asked
  return "templates:\n"
         "  One: {use: Two, with: {b: \"" +
         repeated("{a}", 1000) +
         "\"}}\n"
         "  Two: {use: Three, with: {c: \"" +
         repeated("{b}", 1000) +
         "\"}}\n"
         "  Three: {name: X, ui: {text: \"" +
         repeated("{c}", 1000) +
         "\"}}\n"
         "objects:\n  - {use: One, with: {a: \"0123456789\"}}\n";
}
std::string object_with(const std::string& field) {
  return "objects:\n  - {name: A, " + field + "}\n";
}

// "{dir}" is the case's folder, "{base}" that folder's own name.
std::string with_dir(std::string text, const fs::path& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
    text.replace(at, 5, dir.string());
  for (std::size_t at; (at = text.find("{base}")) != std::string::npos;)
    text.replace(at, 6, dir.filename().string());
  return text;
}

const HostileInput kCases[] = {
    // Usage errors exit 2, like any other bad input.
    {"FpsZero", script("wait 1\n"), "run {dir}/s.txt --fps 0", 2,
     "--fps: Value 0 not in range 1 to 1000", nullptr},
    {"FpsFraction", script("wait 1\n"), "run {dir}/s.txt --fps 1.5", 2,
     "--fps: '1.5' is not a whole number", nullptr},
    {"UnknownCommand", nothing, "frob", 2, "The following argument was not expected: frob",
     nullptr},
    {"ScenesAfterTheCommand", script("wait 0.1\n"), "run {dir}/s.txt --scenes " TOYDECK_SCENES, 0,
     "", nullptr},
    {"MissingScenesFolder", nothing, "check --scenes {dir}/none", 2,
     "--scenes: Directory does not exist", nullptr},
    {"TraceBeforeRun", script("wait 0.1\n"), "--trace {dir}/t.jsonl run {dir}/s.txt", 0, "",
     "t.jsonl"},
    {"TraceForCheck", nothing, "--trace {dir}/t.jsonl check", 2, "'check' writes no trace",
     nullptr},
    {"TraceTwiceForRun", script("wait 0.1\n"),
     "--trace {dir}/a.jsonl run {dir}/s.txt --trace {dir}/b.jsonl", 2,
     "--trace is given twice, as {dir}/a.jsonl and as {dir}/b.jsonl: give it once", nullptr},
    {"RecordForRun", script("wait 0.1\n"), "--record {dir}/r.txt run {dir}/s.txt", 2,
     "--record is for the app's window; 'run' records nothing", nullptr},
    // Writes are checked to their close.
    {"TraceToAFullDisk", script("wait 0.1\n"), "run {dir}/s.txt --trace /dev/full", 2,
     "cannot write the trace to /dev/full: No space left on device", nullptr},
    {"SnapshotToAFullDisk", script("snapshot /dev/full\n"), "run {dir}/s.txt", 2,
     "s.txt:1: snapshot: cannot write /dev/full: No space left on device", nullptr},
    {"SoundToAFullDisk", script("wait 0.5\n"), "run {dir}/s.txt --wav /dev/full", 2,
     "cannot finish /dev/full: writing the WAV file /dev/full failed: No space left on device",
     nullptr},
    {"TimelineToAFullDisk", trace("{\"frame\":0,\"t\":0,\"ev\":\"quit\"}\n"),
     "timeline {dir}/t.jsonl -o /dev/full", 1, "cannot write /dev/full: No space left on device",
     nullptr},
    {"ScriptIsAFolder", nothing, "run {dir}", 2, "cannot read the script: it is a folder", nullptr},
    // An output never goes over an input, nor two outputs into one file.
    {"TraceOverTheScript", script("wait 0.1\n"), "run {dir}/s.txt --trace {dir}/s.txt", 2,
     "--trace {dir}/s.txt is the script: it would be written over", "s.txt"},
    {"SoundOverTheScriptByAnotherName", script("wait 0.1\n"),
     "run {dir}/s.txt --wav {dir}/../{base}/s.txt", 2, "is the script: it would be written over",
     "s.txt"},
    {"CaptionsOverTheScript", script("wait 0.1\n"), "run {dir}/s.txt --captions {dir}/s.txt", 2,
     "--captions {dir}/s.txt is the script", "s.txt"},
    {"TraceAndSoundInOneFile", script("wait 0.1\n"),
     "run {dir}/s.txt --trace {dir}/x --wav {dir}/x", 2,
     "--wav {dir}/x is also where --trace goes: give each its own file", nullptr},
    {"RecordAndTraceInOneFile", nothing, "--record {dir}/x --trace {dir}/x", 2,
     "--record {dir}/x is also where --trace goes", nullptr},
    {"SnapshotOverTheScript",
     [](const fs::path& dir) {
       write(dir / "s.txt", "snapshot " + (dir / "s.txt").string() + "\n");
     },
     "run {dir}/s.txt", 2,
     "s.txt:1: the snapshot {dir}/s.txt is the script: it would be written over", "s.txt"},
    {"TimelineOverItsTrace", trace("{\"frame\":0,\"t\":0,\"ev\":\"quit\"}\n"),
     "timeline {dir}/t.jsonl -o {dir}/t.jsonl", 2,
     "-o {dir}/t.jsonl is the trace read: it would be written over", "t.jsonl"},
    // A clip pack too large or too deep is not used at all, and said; names are shown escaped.
    {"PackOfTooManyFiles",
     [](const fs::path& dir) {
       fs::create_directories(dir / "pack");
       for (int i = 0; i <= 4096; ++i) write(dir / "pack" / (std::to_string(i) + ".wav"), "x");
     },
     "check --clips {dir}/pack", 1,
     "has more than 4096 clip files; the pack is not used (a pack holds at most 4096)", nullptr},
    {"PackNestedTooDeep",
     [](const fs::path& dir) {
       fs::path deep = dir / "pack";
       for (int i = 0; i < 20; ++i) deep /= "d";
       fs::create_directories(deep);
       write(deep / "a.wav", "x");
     },
     "check --clips {dir}/pack", 1, "has folders nested more than 16 deep; the pack is not used",
     nullptr},
    {"PackFileNamedWithAnEscape",
     [](const fs::path& dir) {
       fs::create_directories(dir / "pack");
       write(dir / "pack" / "bad\x1b[2Jname.wav", "x");
     },
     "check --clips {dir}/pack", 1, "pack/bad\\x1B[2Jname.wav: error: cannot be loaded", nullptr},
    // A pack's captions are read as its clips are: no link out of it.
    {"PackCaptionsLinkOut",
     [](const fs::path& dir) {
       fs::create_directories(dir / "pack");
       write(dir / "secret.txt", "T01.01_Sound.wav: the secret words\n");
       fs::create_symlink(dir / "secret.txt", dir / "pack" / "captions.yaml");
     },
     "check --clips {dir}/pack", 1,
     "pack/captions.yaml: a symbolic link out of the pack; its captions are left out", nullptr},
    // A clip is weighed by its decoded size before it is decoded: 3 minutes of 8 channels at
    // 192 kHz, claimed by a file of a few kilobytes, would take a gigabyte.
    {"PackClipDecodingToAGigabyte",
     [](const fs::path& dir) {
       fs::create_directories(dir / "pack");
       ASSERT_TRUE(toydeck::test_support::write_ogg_claiming(dir / "pack" / "a.ogg", 8, 192'000,
                                                             std::int64_t{180} * 192'000));
     },
     "check --clips {dir}/pack", 1,
     "pack/a.ogg: error: cannot be loaded: it decodes to 1.02 GiB (8 channels at 192000 Hz for "
     "3 min 0 s); the budget is 256 MiB",
     nullptr},
    {"RunWithAPackClipDecodingToAGigabyte",
     [](const fs::path& dir) {
       write(dir / "s.txt", "wait 0.1\nclick Belt_Button\nwait 0.2\n");  // the click plays it
       fs::create_directories(dir / "pack" / "ui");
       ASSERT_TRUE(toydeck::test_support::write_ogg_claiming(dir / "pack" / "ui" / "click.ogg", 8,
                                                             192'000, std::int64_t{180} * 192'000));
     },
     "run {dir}/s.txt --clips {dir}/pack --wav {dir}/o.wav", 0,
     "pack/ui/click.ogg' cannot be loaded: it decodes to 1.02 GiB (8 channels at 192000 Hz for 3 "
     "min 0 s); the budget is 256 MiB; the scene's own clip 'ui/click.wav' plays instead",
     "o.wav"},
    {"PackCaptionsAFolder",
     [](const fs::path& dir) { fs::create_directories(dir / "pack" / "captions.yaml"); },
     "check --clips {dir}/pack", 1, "pack/captions.yaml: not a regular file", nullptr},
    // Numbers on the command line are finite.
    {"PreviewAtNaN", nothing, "preview Belt -o {dir}/p.png --at nan", 2,
     "--at: 'nan' is not a finite number", nullptr},
    {"PreviewAtMinusNaN", nothing, "preview Belt -o {dir}/p.png --at -NaN", 2,
     "'-NaN' is not a finite number", nullptr},
    {"TimelineToInfinity", trace("{\"frame\":0,\"t\":0,\"ev\":\"quit\"}\n"),
     "timeline {dir}/t.jsonl -o {dir}/t.svg --to inf", 2, "'inf' is not a finite number", nullptr},
    // Messages show control bytes as \xNN, cut long input and are not cut short by a NUL.
    // One command types a few words, never a book: each key's search then costs the same.
    {"TypingABook", script("type " + std::string(300, 'x') + "\n"), "run {dir}/s.txt", 2,
     "s.txt:1: 'type' types 300 bytes; one type command types at most 256", nullptr},
    {"ControlBytes", script("wa\x01it\x1b[2J 1\n"), "run {dir}/s.txt", 2,
     "s.txt:1: unknown command 'wa\\x01it\\x1B[2J'", nullptr},
    {"NulByte", script(std::string("jump\0 3\n", 8)), "run {dir}/s.txt", 2,
     "s.txt:1: unknown command 'jump\\x00'", nullptr},
    {"AMegabyteWord", script(std::string(1 << 20, 'x') + "\n"), "run {dir}/s.txt", 2,
     "s.txt:1: unknown command 'xxxxxxxx", nullptr},
    {"OutOfRange", script("wait 1e7\n"), "run {dir}/s.txt", 2, "s.txt:1: out of range: '1e7'",
     nullptr},
    {"HugeFrameCount", script("frames 99999999999999999999\n"), "run {dir}/s.txt", 2,
     "s.txt:1: out of range: '99999999999999999999'", nullptr},
    // The trace reader says where and what it expected.
    {"TraceFieldOfTheWrongType", trace("{\"frame\":0,\"t\":0,\"ev\":\"play\",\"obj\":5}\n"),
     "timeline {dir}/t.jsonl -o {dir}/t.svg", 1, "t.jsonl:1: \"obj\" should be text, not a number",
     nullptr},
    {"TraceTimeOutOfRange", trace("{\"frame\":0,\"t\":1e300,\"ev\":\"quit\"}\n"),
     "timeline {dir}/t.jsonl -o {dir}/t.svg", 1, "t.jsonl:1: \"t\" is out of range", nullptr},
    {"TraceSpanCut",
     trace("{\"frame\":0,\"t\":0,\"ev\":\"quit\"}\n{\"frame\":1,\"t\":1e6,\"ev\":\"quit\"}\n"),
     "timeline {dir}/t.jsonl -o {dir}/t.svg", 0, "the trace goes on to 1000000.0 s", "t.svg"},
};

// Scene content past its budget: `check` says where, and exits 1.
// A good scene, with one more file beside it in the scene folder.
auto scene_with(std::string file, std::string text) {
  return [file, text](const fs::path& dir) {
    scene([] { return std::string("objects:\n  - name: A\n    components: [Quitapp]\n"); })(dir);
    fs::create_directories((dir / file).parent_path());
    if (text == "(a folder)")
      fs::create_directories(dir / file);
    else
      write(dir / file, text);
  };
}

// The scene list naming one file under many names.
std::function<void(const fs::path&)> one_file_listed(int times) {
  return [times](const fs::path& dir) {
    std::string list = "scenes:\n";
    for (int i = 0; i < times; ++i) list += "  S" + std::to_string(i) + ": bomb.yaml\n";
    write(dir / "scenes.yaml", list);
    write(dir / "bomb.yaml", "objects:\n  - name: A\n    components: [Quitapp]\n");
  };
}

const HostileInput kSceneCases[] = {
    {"OneFileListedTwice", one_file_listed(2), "check --strict --scenes {dir}", 1,
     "scene S1: bomb.yaml is the scene S0 already; each scene has a file of its own", nullptr},
    {"OneFileListedFourHundredTimes", one_file_listed(400), "check --scenes {dir}", 1,
     "the scene list names 400 scenes; it may name 100 at most", nullptr},
    // The files beside the scenes that check reads too: one the app cannot use fails the check.
    {"CardNamesThatAreAFolder", scene_with("cards/gun.yaml", "(a folder)"),
     "check --strict --scenes {dir}", 1, "cards/gun.yaml: card names not read: not a regular file",
     nullptr},
    {"CardNamesThatAreNotYaml", scene_with("cards/belt.yaml", "cards: {T01.01: \"Unclosed\n"),
     "check --scenes {dir}", 1, "cards/belt.yaml:1:", nullptr},
    {"BrokenCreatives", scene_with("ads/creatives.yaml", "creatives: [{text: a\n"),
     "check --scenes {dir}", 1, "ads/creatives.yaml:", nullptr},
    {"CreativesAllRefused", scene_with("ads/creatives.yaml", "creatives:\n  - {text: hello}\n"),
     "check --strict --scenes {dir}", 1, "ads/creatives.yaml: every advert is left out", nullptr},
    // A folder or a pipe where a file belongs is said to be what it is; the pipe is never
    // opened to wait for a writer.
    {"SceneFileIsAPipe",
     [](const fs::path& dir) {
       write(dir / "scenes.yaml", "scenes:\n  Bomb: bomb.yaml\n");
       ASSERT_EQ(::mkfifo((dir / "bomb.yaml").c_str(), 0600), 0);
     },
     "check --scenes {dir} Bomb", 1, "scene Bomb: \"bomb.yaml\": not a regular file (a pipe)",
     nullptr},
    {"SceneFileIsAFolder",
     [](const fs::path& dir) {
       write(dir / "scenes.yaml", "scenes:\n  Bomb: bomb.yaml\n");
       fs::create_directories(dir / "bomb.yaml");
     },
     "check --scenes {dir} Bomb", 1, "scene Bomb: \"bomb.yaml\": not a regular file (a folder)",
     nullptr},
    {"PictureIsAFolder",
     [](const fs::path& dir) {
       scene([] { return object_with("ui: {image: pictures/p.png}"); })(dir);
       fs::create_directories(dir / "pictures" / "p.png");
     },
     "check --scenes {dir} Bomb", 1, "\"pictures/p.png\": not a regular file (a folder) in",
     nullptr},
    {"PictureIsAPipe",
     [](const fs::path& dir) {
       scene([] { return object_with("ui: {image: pictures/p.png}"); })(dir);
       fs::create_directories(dir / "pictures");
       ASSERT_EQ(::mkfifo((dir / "pictures" / "p.png").c_str(), 0600), 0);
     },
     "check --scenes {dir} Bomb", 1, "\"pictures/p.png\": not a regular file (a pipe) in", nullptr},
    {"AHundredThousandMinusSigns", scene(minus_signs), "check --scenes {dir} Bomb", 0, "", nullptr},
    {"AliasedText", scene(aliased_text), "check --scenes {dir} Bomb", 1,
     "bomb.yaml:17:28: more than 64 MiB of text once aliases are followed", nullptr},
    {"TemplatedText", scene(templated_text), "check --scenes {dir} Bomb", 1,
     "templates expand to more than 64 MiB of text", nullptr},
    {"NestedPlaceholders", scene(nested_placeholders), "check --scenes {dir} Bomb", 1,
     "templates expand to more than 64 MiB of text", nullptr},
    {"LongLabel", scene([] { return object_with("ui: {text: " + std::string(3000, 'x') + "}"); }),
     "check --scenes {dir} Bomb", 1,
     "bomb.yaml:2:26: A: ui.text: 3000 bytes; a label holds 2000 at most", nullptr},
    {"HugeScale", scene([] { return object_with("transform: {scale: [1e6, 1e6]}"); }),
     "check --scenes {dir} Bomb", 1, "A: transform.scale: out of range (within \u00b11000)",
     nullptr},
    {"HugeRadius", scene([] { return object_with("ui: {fill: '#ffffff', radius: 1e9}"); }),
     "check --scenes {dir} Bomb", 1, "A: ui.radius: out of range (0 to 100000)", nullptr},
    {"NumberPastADouble", scene([] { return object_with("transform: {position: [1e400, 0]}"); }),
     "check --scenes {dir} Bomb", 1, "the number is out of range", nullptr},
    // Past a float's range a number became an infinity that no plan file takes back.
    {"NumberPastAFloat", scene([] { return object_with("ui: {rect: {anchor_max: [1, 3e45]}}"); }),
     "check --scenes {dir} Bomb", 1,
     "ui.rect.anchor_max.y: expected a number, found \"3e45\" (the number is out of range)",
     nullptr},
    {"SliderPastAFloat",
     scene([] { return object_with("components: [{type: Slider, min: 0, max: 1e39}]"); }),
     "check --scenes {dir} Bomb", 1, "Slider.max: expected a number, found \"1e39\"", nullptr},
};

void PrintTo(const HostileInput& c, std::ostream* os) {
  *os << c.name;
}

class HostileInputs : public ::testing::TestWithParam<HostileInput> {};

TEST_P(HostileInputs, EndInAClearMessageAndExitCode) {
  const HostileInput& c = GetParam();
  const ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  c.make(dir);
  const RunResult r = run_toydeck(with_dir(c.args, dir));
  const std::string said = r.err + r.out;  // check reports on stdout
  EXPECT_EQ(r.exit_code, c.exit_code) << said.substr(0, 2000);
  EXPECT_NE(said.find(with_dir(c.message, dir)), std::string::npos) << said.substr(0, 2000);
  for (char ch : said)
    ASSERT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20)
        << "a raw control byte in: " << said;
  EXPECT_LT(said.size(), 4000u) << "the message repeats the input";
  if (c.written) {
    std::error_code error;
    EXPECT_GT(fs::file_size(dir / c.written, error), 0u) << c.written;
    EXPECT_LT(fs::file_size(dir / c.written, error), 1u << 20) << c.written;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Scenes, HostileInputs, ::testing::ValuesIn(kSceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// SPDX-License-Identifier: MIT
// Names and recipe files that cannot be used: each must stop the generator with the file and
// line at fault and what is wrong there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tools/clipgen/name_table.h"
#include "tools/clipgen/recipe_book.h"

namespace toydeck::clipgen {
namespace {

using test_support::ScratchFolder;

// Uses a names file as the belt does: every card of the file, and then one more.
void use_names(const YamlFile& file) {
  const NameTable cards = NameTable::read(file, "cards");
  cards.of("T01.01");
  // The card that CardWithoutName lacks. There is no entry to point at, so the error gives the
  // line of the cards key.
  cards.of("T01.02");
}

// Uses a recipe file as a device with a single sound and a single kind of card would.
void use_recipes(const YamlFile& file) {
  const RecipeBook book = RecipeBook::read(file);
  // The full list of objects the device has. It is what makes HeroCal a name that is not a sound
  // object and HeroCall one without a recipe.
  book.fixed(std::vector<std::string>{"HeroCall"});
  // Asks for the Hero rule on behalf of T01.01_Sound, then fills {name} in the rule's first text.
  book.lines("Hero", "T01.01_Sound").text(0, "name", "Blaze Knight");
}

constexpr std::string_view good_fixed = "HeroCall: {say: \"Hero!\", voice: card}";
constexpr std::string_view good_rule = "Hero: {voice: card, say: [\"{name}!\"]}";
constexpr std::string_view good_voice = "{voice: en-us, pitch: 50, speed: 170}";

// A recipe file that works, unless a bad voice (line 2), fixed clip (line 5) or line rule
// (line 7) is given in place of the good one.
std::string recipes(std::string_view fixed_clip = good_fixed,
                    std::string_view line_rule = good_rule, std::string_view voice = good_voice) {
  std::string text = "voices:\n";
  text += "  card: " + std::string(voice) + "\n";
  text += "finish: [[gain, -n, -3]]\n";
  text += "fixed:\n";
  text += "  " + std::string(fixed_clip) + "\n";
  text += "lines:\n";
  text += "  " + std::string(line_rule) + "\n";
  return text;
}

// One unusable file, the code that uses it and the error it must cause.
struct BadInput {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  std::string text;
  // Runs on the loaded file; the error may come from reading it or from a later lookup.
  std::function<void(const YamlFile&)> use;
  int line;          // where the error must point
  const char* says;  // what it must say
};

class InputErrors : public ::testing::TestWithParam<BadInput> {};

// Writes the text to a scratch file, loads and uses it, and checks the InputError. Another type of
// exception is not caught here and fails the test.
TEST_P(InputErrors, NameTheFileLineAndFault) {
  const BadInput& bad = GetParam();
  const ScratchFolder folder;
  const std::filesystem::path file = folder.write("input.yaml", bad.text);
  try {
    // Loading belongs inside the try: a syntax error such as the unclosed bracket means there is
    // no usable document to pass on.
    bad.use(YamlFile::load(file));
    FAIL() << "accepted:\n" << bad.text;
  } catch (const InputError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind(file.string() + ":" + std::to_string(bad.line) + ":", 0), 0u)
        << message;
    // A part of the message is enough, so the wording around it may change.
    EXPECT_NE(message.find(bad.says), std::string::npos) << message;
  }
}

const BadInput bad_inputs[] = {
    // Names files.
    {"YamlSyntax", "cards:\n  T01.01: [Blaze\n  T01.02: Blaze Omega\n", use_names, 2,
     "the [ here is never closed"},
    {"NoCardsMapping", "heroes:\n  T01: Blaze Knight\n", use_names, 1, "missing \"cards\""},
    {"NameNotText", "cards:\n  T01.01: [Blaze, Knight]\n  T01.02: Blaze Omega\n", use_names, 2,
     "must be a single value"},
    {"CardWithoutName", "\ncards:\n  T01.01: Blaze Knight\n", use_names, 2,
     "cards: no name for T01.02"},
    {"NameTooLong", "cards:\n  T01.01: Blaze Knight\n  T01.02: Blaze Knight Supernova\n", use_names,
     3, "1 to 18 characters"},
    {"NameTakenTwice", "cards:\n  T01.01: Blaze Knight\n  T01.02: Blaze Knight\n", use_names, 3,
     "already taken"},
    {"NameWithTab", "cards:\n  T01.01: \"Blaze\\tKnight\"\n  T01.02: Blaze Omega\n", use_names, 2,
     "may hold only"},
    // Recipe files.
    {"EffectNotAllowed", recipes("HeroCall: {say: Hero!, voice: card, chain: [[ladspa, x]]}"),
     use_recipes, 5, "\"ladspa\" is not among the effects"},
    {"ArgumentReadAsEffect",
     recipes("HeroCall: {say: Hero!, voice: card, chain: [[gain, newfile]]}"), use_recipes, 5,
     "no wave shape"},
    {"ArgumentSplittingTheChain",
     recipes("HeroCall: {say: Hero!, voice: card, chain: [[pad, \":\"]]}"), use_recipes, 5,
     "may hold only"},
    {"SynthClipWithoutSynth", recipes("HeroCall: {sox: [[pad, 1]]}"), use_recipes, 5,
     "must start with synth"},
    {"VoiceLikeAnOption",
     recipes(good_fixed, good_rule, "{voice: -w/tmp/x.wav, pitch: 50, speed: 170}"), use_recipes, 2,
     "not starting with -"},
    {"FestivalVoiceLikeScheme",
     recipes(good_fixed, good_rule,
             "{voice: en-us, pitch: 50, speed: 170, festival: \"slt) (system x\"}"),
     use_recipes, 2, "festival voice \"slt) (system x\" must be letters, digits and _"},
    {"ShiftWithoutFestival",
     recipes(good_fixed, good_rule, "{voice: en-us, pitch: 50, speed: 170, shift: [[pitch, 1]]}"),
     use_recipes, 2, "shift shapes a festival voice"},
    {"TuningWithoutFestival",
     recipes(good_fixed, good_rule, "{voice: en-us, pitch: 50, speed: 170, tuning: {rate: 1.1}}"),
     use_recipes, 2, "tuning tunes a festival voice"},
    {"TuningOutOfRange",
     recipes(good_fixed, good_rule,
             "{voice: en-us, pitch: 50, speed: 170, festival: slt, tuning: {pitch: -20}}"),
     use_recipes, 2, "tuning pitch must be a number from -12 to 12"},
    {"TuningNotANumber",
     recipes(good_fixed, good_rule,
             "{voice: en-us, pitch: 50, speed: 170, festival: slt, tuning: {alpha: \"0.5)\"}}"),
     use_recipes, 2, "tuning alpha must be a number from 0.3 to 0.6"},
    {"TuningMisspelt",
     recipes(good_fixed, good_rule,
             "{voice: en-us, pitch: 50, speed: 170, festival: slt, tuning: {tract: 0.5}}"),
     use_recipes, 2, "unknown key \"tract\""},
    {"VoiceNameWithASpace",
     "voices:\n  \"the card\": {voice: en-us, pitch: 50, speed: 170}\nfinish: [[gain, -n, -3]]\n"
     "fixed: {}\n",
     use_recipes, 2, "a voice name must be letters, digits, _ and -"},
    {"PitchOutOfRange", recipes(good_fixed, good_rule, "{voice: en-us, pitch: 150, speed: 170}"),
     use_recipes, 2, "pitch must be a whole number from 0 to 99"},
    {"MisspeltObject", recipes("HeroCal: {say: Hero!, voice: card}"), use_recipes, 5,
     "\"HeroCal\" is not a sound object"},
    {"MissingObject", recipes("{}"), use_recipes, 4, "no recipe for HeroCall"},
    {"UnknownVoice", recipes("HeroCall: {say: Hero!, voice: cardd}"), use_recipes, 5,
     "no voice named \"cardd\""},
    {"TextWithTab", recipes("HeroCall: {say: \"Hero\\t!\", voice: card}"), use_recipes, 5, "tabs"},
    {"UnknownPlaceholder", recipes(good_fixed, "Hero: {voice: card, say: [\"{nmae}!\"]}"),
     use_recipes, 7, "the only placeholder here is {name}"},
    {"MissingLineRule", recipes(good_fixed, "Form: {voice: card, say: [\"{name}!\"]}"), use_recipes,
     6, "no rule for Hero (needed by T01.01_Sound)"},
};

// The last argument names each test after its case instead of its number, giving
// Clipgen/InputErrors.NameTheFileLineAndFault/YamlSyntax.
INSTANTIATE_TEST_SUITE_P(Clipgen, InputErrors, ::testing::ValuesIn(bad_inputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test may share the fixture's name, because the instantiated suite carries the prefix
// Clipgen/ and so counts as another suite.
TEST(InputErrors, MissingFileIsNamed) {
  const ScratchFolder folder;
  // Neither the folder cards nor the file is created here, so the load has nothing to open.
  const std::filesystem::path missing = folder.path() / "cards" / "belt.yaml";
  try {
    YamlFile::load(missing);
    FAIL();
  } catch (const InputError& e) {
    // Compared in full: with no content read there is no line to give, so the path is followed
    // directly by the reason.
    EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read");
  }
}

}  // namespace
}  // namespace toydeck::clipgen

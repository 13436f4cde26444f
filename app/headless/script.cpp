// SPDX-License-Identifier: MIT
#include "app/headless/script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "ui/key_input.h"

namespace toydeck::app {

namespace {

// Both counts are inclusive and leave out the command's own name. The usage text is what
// check_words quotes after an error, so a new command needs a row here, a check there if its words
// have a form, and a branch in ScriptRunner::execute.
struct CommandShape {
  std::string_view name;
  std::size_t min_args, max_args;
  std::string_view usage;
};

// Every command the script knows, with the words it takes.
constexpr CommandShape commands[] = {
    {"scene", 1, 1, "scene NAME"},
    {"wait", 1, 1, "wait SECONDS"},
    {"frames", 1, 1, "frames N"},
    {"click", 1, 1, "click PATH"},
    {"key", 1, 1, "key NAME"},
    {"call", 1, 3, "call [PATH] Component.Operation [ARG]"},
    {"set", 2, 2, "set PATH on|off"},
    {"slider", 2, 2, "slider PATH VALUE"},
    {"net", 1, 1, "net none|carrier|lan"},
    {"ads", 2, 2, "ads load-after SECONDS|never"},
    {"snapshot", 1, 1, "snapshot FILE.png"},
    {"locate", 1, 2, "locate PATH | locate result N"},
    {"type", 1, 100, "type TEXT"},
    {"reload", 0, 0, "reload"},
    {"advert", 1, 1, "advert tap|close"},
    {"scroll", 1, 1, "scroll ROWS"},
    {"choose", 1, 1, "choose N"},
};

// Null means an unknown command; the match is exact, so "Wait" is not "wait".
const CommandShape* shape_of(std::string_view name) {
  for (const CommandShape& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

bool is_one_of(const std::string& word, std::initializer_list<std::string_view> options) {
  for (auto o : options)
    if (word == o) return true;
  return false;
}

// The word of a command that holds its number.
const std::string& number_word(const ScriptCommand& c) {
  // Called only from check_words once the number of words is known to be right, so the index is in
  // range. For "slider PATH 0.5" it gives "0.5", for "wait 3" it gives "3".
  return c.name == "slider" || c.name == "ads" ? c.args[1] : c.args[0];
}

// Finds malformed words before anything runs. ScriptRunner::execute counts on it: it indexes args
// and converts numbers without checking them again.
void check_words(const ScriptCommand& c, const CommandShape& shape) {
  // The ScriptError thrown here is a runtime_error, so the handlers below, which take the logic
  // errors of the number conversions, let it pass.
  auto fail = [&](const std::string& why) {
    throw ScriptError(c.line, why + " (usage: " + std::string(shape.usage) + ")");
  };
  // This check goes first because the branches below read args[1] wherever the shape demands two
  // words.
  if (c.args.size() < shape.min_args || c.args.size() > shape.max_args)
    fail("'" + c.name + "' takes " +
         (shape.min_args == shape.max_args
              ? std::to_string(shape.min_args)
              : std::to_string(shape.min_args) + " to " + std::to_string(shape.max_args)) +
         " argument(s), got " + std::to_string(c.args.size()));
  static const std::string none;
  const std::string& a0 = c.args.empty() ? none : c.args[0];
  try {
    if (c.name == "wait") {
      parse_seconds(a0);
    } else if (c.name == "frames") {
      std::size_t used = 0;
      long n = std::stol(a0, &used);
      // std::stol stops at the first character that is no digit: "10x" gives 10 with used at 2 of
      // 3, and is refused here.
      if (used != a0.size()) throw std::invalid_argument(a0);
      if (n < 0 || n > 100'000'000) throw std::out_of_range(a0);
    } else if (c.name == "key" && !platform::key_named(a0)) {
      fail("unknown key '" + a0 + "'; the keys are " + std::string(platform::key_names()));
    } else if (c.name == "set" && !is_one_of(c.args[1], {"on", "off"})) {
      fail("expected on or off, got '" + c.args[1] + "'");
    } else if (c.name == "slider") {
      std::size_t used = 0;
      float v = std::stof(c.args[1], &used);
      // std::stof reads "nan" and "inf" as numbers. The first is reported as not a number, the
      // second as out of range.
      if (used != c.args[1].size() || std::isnan(v)) throw std::invalid_argument(c.args[1]);
      if (!std::isfinite(v)) throw std::out_of_range(c.args[1]);
    } else if (c.name == "advert" && !is_one_of(a0, {"tap", "close"})) {
      fail("expected tap or close, got '" + a0 + "'");
    } else if (c.name == "scroll" || c.name == "choose") {
      std::size_t used = 0;
      const long n = std::stol(a0, &used);
      if (used != a0.size()) throw std::invalid_argument(a0);
      // The bounds also keep the value within an int, which execute relies on when it converts
      // scroll's word with std::stoi. Scroll may be zero or negative, while choose counts from 1,
      // so "choose 0" is out of range.
      if (n < -100'000 || n > 100'000 || (c.name == "choose" && n < 1)) throw std::out_of_range(a0);
    } else if (c.name == "net" && !is_one_of(a0, {"none", "carrier", "lan"})) {
      fail("expected none, carrier or lan, got '" + a0 + "'");
    } else if (c.name == "ads") {
      if (a0 != "load-after") fail("unknown ads setting '" + a0 + "'");
      if (c.args[1] != "never") parse_seconds(c.args[1]);
    }
  } catch (const std::invalid_argument&) {
    fail("not a number: '" + printable(number_word(c)) + "'");
  } catch (const std::out_of_range&) {
    fail("out of range: '" + printable(number_word(c)) + "'");
  }
}

}  // namespace

// Throws out_of_range as well, for a negative value or one above 1e6, and check_words words the
// two errors differently. NaN needs its own test, since it compares false with both bounds and
// would slip through.
double parse_seconds(const std::string& word) {
  std::size_t used = 0;
  double s = std::stod(word, &used);
  if (used != word.size() || std::isnan(s)) throw std::invalid_argument(word);
  if (s < 0 || s > 1e6) throw std::out_of_range(word);
  return s;
}

namespace {

// Gives -1 for anything that is not a hex digit, which quoted_typing uses to test a character
// before decoding it.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `type "TEXT"`: the text between the quotes, with \" \\ and \xNN read as the quote, the
// backslash and the byte; only a comment may follow. Recordings write typing this way, so that a
// space, a # or a control key typed into a field survives the round trip.
std::optional<ScriptCommand> quoted_typing(const std::string& line, int number) {
  // An empty result means the line is not in this form and parse_script reads it as plain words.
  // Once the opening quote is seen, any mistake throws instead. The blank required after the name
  // keeps a word such as "typed" from matching.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, 4, "type") != 0 || at + 4 >= line.size() ||
      (line[at + 4] != ' ' && line[at + 4] != '\t'))
    return std::nullopt;
  at = line.find_first_not_of(" \t", at + 4);
  if (at == std::string::npos || line[at] != '"') return std::nullopt;
  std::string text;
  for (++at;; ++at) {
    if (at >= line.size()) throw ScriptError(number, "the typed text has no closing quote");
    const char c = line[at];
    if (c == '"') break;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (at + 1 >= line.size()) throw ScriptError(number, "the typed text has no closing quote");
    const char next = line[++at];
    if (next == '"' || next == '\\') {
      // Here at stands on the x, so the two digits are at +1 and +2 and both must lie within the
      // line. For \x41 the byte is 4 * 16 + 1 = 65, the letter A; the loop's own ++at then steps
      // past the second digit.
      text += next;
    } else if (next == 'x' && at + 2 < line.size() && hex_digit(line[at + 1]) >= 0 &&
               hex_digit(line[at + 2]) >= 0) {
      text += static_cast<char>(hex_digit(line[at + 1]) * 16 + hex_digit(line[at + 2]));
      at += 2;
    } else {
      throw ScriptError(number, "unknown escape '\\" + printable(std::string(1, next)) +
                                    "' in the typed text: \\\" \\\\ and \\xNN are known");
    }
  }
  const std::size_t rest = line.find_first_not_of(" \t", at + 1);
  if (rest != std::string::npos && line[rest] != '#')
    throw ScriptError(number, "only a comment may follow the typed text's closing quote");
  if (text.empty()) throw ScriptError(number, "nothing to type between the quotes");
  ScriptCommand c;
  c.line = number;
  c.name = "type";
  // The text stays one argument, spaces included, so ScriptRunner::type, which joins arguments
  // with single spaces, gives it back unchanged.
  c.args.push_back(std::move(text));
  return c;
}

// A person types a few words at a time; one command typing a book is a mistake or an attack.
void check_typed_length(const ScriptCommand& c) {
  // Counts the text as ScriptRunner::type will join it: "type hello big world" is 2 spaces plus 5
  // + 3 + 5, so 15 bytes. Quoted text is counted after its escapes are decoded, and exactly 256
  // bytes still pass.
  std::size_t typed = c.args.empty() ? 0 : c.args.size() - 1;  // the spaces between the words
  for (const std::string& word : c.args) typed += word.size();
  if (typed > kMostTypedPerCommand)
    throw ScriptError(c.line, "'type' types " + std::to_string(typed) +
                                  " bytes; one type command types at most " +
                                  std::to_string(kMostTypedPerCommand));
}

}  // namespace

// The first bad line throws and no list is returned, so a script runs only if all of it parses.
// Blank and comment lines are counted too, so a message gives the line as an editor shows it.
std::vector<ScriptCommand> parse_script(std::string_view text) {
  std::vector<ScriptCommand> out;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Tried before comments are cut, because a # between the quotes is text to type.
    if (std::optional<ScriptCommand> typing = quoted_typing(line, number)) {
      check_typed_length(*typing);
      out.push_back(std::move(*typing));
      continue;
    }
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptCommand c;
    c.line = number;
    if (!(words >> c.name)) continue;
    // Runs of blanks collapse here, so only the quoted form of type can keep two spaces in a row.
    for (std::string w; words >> w;) c.args.push_back(w);
    const CommandShape* shape = shape_of(c.name);
    if (!shape) throw ScriptError(number, "unknown command '" + c.name + "'");
    check_words(c, *shape);
    if (c.name == "type") check_typed_length(c);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace toydeck::app

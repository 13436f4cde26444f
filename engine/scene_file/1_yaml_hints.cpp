// SPDX-License-Identifier: MIT
#include "engine/scene_file/1_yaml_hints.h"

#include <vector>

namespace toydeck::scene_file {

namespace {

std::string_view line_of(std::string_view text, int line) {
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) {
    start = text.find('\n', start);
    if (start == std::string_view::npos) return {};
    ++start;
  }
  std::size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

// Only the run of spaces and tabs at the start counts: the first other character ends the search,
// so a tab between words or before a comment is not reported.
bool tab_in_indentation(std::string_view line) {
  for (char c : line) {
    if (c == '\t') return true;
    if (c != ' ') return false;
  }
  return false;
}

// The line with quoted parts blanked out, so that what is left is what YAML reads as plain text.
std::string unquoted(std::string_view line) {
  std::string out(line);
  // Holds the quote character that opened the current part, so the other kind inside it is
  // ordinary text: the ' in "it's" closes nothing.
  char quote = 0;
  for (char& c : out) {
    if (quote) {
      // The closing quote is blanked as well, since the line below runs either way.
      if (c == quote) quote = 0;
      c = ' ';
    } else if (c == '"' || c == '\'') {
      quote = c;
      c = ' ';
    }
  }
  return out;
}

// Two ": " with no ',', '{' or '[' between them: a value holding a colon.
bool colon_in_value(const std::string& plain) {
  // `text: Note: this` has ": " at 4 and 10 with only "Note" between them, so it is reported. In
  // `{a: 1, b: 2}` the part between is "1, b", whose comma makes the second colon a new entry's.
  std::size_t previous = plain.find(": ");
  while (previous != std::string::npos) {
    std::size_t next = plain.find(": ", previous + 2);
    if (next == std::string::npos) return false;
    if (plain.substr(previous + 2, next - previous - 2).find_first_of(",{[") == std::string::npos)
      return true;
    // Each neighbouring pair is looked at in turn: in `a: {b: c: d}` the first pair is excused by
    // its brace, the second is not.
    previous = next;
  }
  return false;
}

// " #" inside an open flow list or mapping: the comment cut the line before its closing bracket.
bool comment_in_flow(const std::string& plain) {
  // The first " #" is enough, as everything after it is already comment.
  std::size_t hash = plain.find(" #");
  if (hash == std::string::npos) return false;
  int open = 0;
  for (std::size_t i = 0; i < hash; ++i) {
    if (plain[i] == '{' || plain[i] == '[') ++open;
    if (plain[i] == '}' || plain[i] == ']') --open;
  }
  // `[a, #b]` leaves one bracket open at the comment, while `[a, b] # note` is back at 0.
  return open > 0;
}

// What libfyaml's message means, said as the author would fix it: the message's words, and the
// hint for the line of the error.
struct MessageHint {
  std::string_view words;
  std::string_view hint;
};

constexpr std::string_view kUnclosedDouble =
    "the quote \" opened here is never closed: the text runs on into the lines after it; end it "
    "with \" on the same line";
constexpr std::string_view kUnclosedSingle =
    "the quote ' opened here is never closed: the text runs on into the lines after it; end it "
    "with ' on the same line";

// Searched from the top, and the first entry whose words occur anywhere in the message gives the
// hint.
constexpr MessageHint kMessageHints[] = {
    {"invalid comment without whitespace",
     "a quoted text ends at its closing quote: put a space before a # comment, or the whole "
     "text in the quotes"},
    {"double-quoted scalar without closing", kUnclosedDouble},
    {"wrongly indented double-quoted", kUnclosedDouble},
    {"single-quoted scalar without closing", kUnclosedSingle},
    {"wrongly indented single-quoted", kUnclosedSingle},
    {"could not find expected ':'",
     "this line is neither `key: value` nor `- entry`: indent it under the line it belongs to, "
     "or give it a key"},
    {"did not find expected key",
     "a line here is not a key of the mapping it is indented under: a `- entry` among keys, or "
     "a key indented less than the ones before it"},
    {"invalid comma", "an empty entry in a flow list or mapping: leave the extra comma out"},
    {"extra closing", "a ] or } here closes nothing"},
    {"invalid escape",
     "in double quotes a backslash starts an escape (\\n, \\\", \\\\): write ' "
     "as it is, or put the text in single quotes"},
    {"block sequence on the same line as",
     "an anchor (&name) or tag (!tag) belongs after the \"- \" of the entry, not before it"},
    {"illegal map value", "a \": \" where no key can start: put the text in quotes"},
    {"missing comma in flow",
     "a , between the entries of [...] or {...}, or the ] or } that ends "
     "them, is missing"},
};

}  // namespace

std::string yaml_syntax_hint(std::string_view text, Position at, std::string_view message) {
  // What the lines themselves show goes first because it names the line and the cause; the message
  // is consulted only when they show nothing.
  if (std::string line_hint = yaml_syntax_hint(text, at); !line_hint.empty()) return line_hint;
  for (const MessageHint& m : kMessageHints)
    if (message.find(m.words) != std::string_view::npos) return std::string(m.hint);
  return {};
}

std::string yaml_syntax_hint(std::string_view text, Position at) {
  // The parser often notices a mistake only on the line after it.
  std::vector<int> lines{at.line};
  // The error's own line stays first, so its hint wins over the same kind of hint for the line
  // before.
  if (at.line > 1) lines.push_back(at.line - 1);
  for (int n : lines) {
    std::string_view line = line_of(text, n);
    if (tab_in_indentation(line))
      return "line " + std::to_string(n) + " is indented with a tab; YAML indents with spaces only";
  }
  // A second pass, so that a tab on either line is reported ahead of a colon or comment on the
  // other.
  for (int n : lines) {
    std::string plain = unquoted(line_of(text, n));
    // Checked before the colon, so a line with both faults gets the hint about the comment.
    if (comment_in_flow(plain))
      return "on line " + std::to_string(n) +
             ", \" #\" starts a comment, which cuts the line short: put a text holding '#' in "
             "quotes";
    if (colon_in_value(plain))
      return "on line " + std::to_string(n) +
             ", a text holding \": \" reads as a new key: put it in quotes (text: \"Note: this\")";
  }
  return {};
}

}  // namespace toydeck::scene_file

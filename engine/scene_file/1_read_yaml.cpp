// SPDX-License-Identifier: MIT
#include "engine/scene_file/1_read_yaml.h"

#include <libfyaml.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene_file/1_yaml_hints.h"

namespace toydeck::scene_file {

const Node* Node::find(std::string_view key) const {
  // The first byte first: most keys of a mapping differ there, and it saves a call to memcmp.
  for (const MapEntry& e : entries)
    if (e.key.size() == key.size() && (key.empty() || e.key[0] == key[0]) && e.key == key)
      return &e.value;
  return nullptr;
}

// The words are chosen to end a message, as in "must be plain text, not a list".
std::string_view describe(const Node& node) {
  switch (node.kind) {
    case Node::Kind::Null:
      return "nothing";
    case Node::Kind::Scalar:
      return "text";
    case Node::Kind::Sequence:
      return "a list";
    case Node::Kind::Map:
      return "a mapping";
  }
  return "?";
}

namespace {

// Thrown from inside the parse; becomes the one error.
struct Refused {
  Position at;
  std::string message;
};

Position position_of(const fy_mark* mark) {
  if (!mark || mark->line < 0) return {1, 1};
  return {mark->line + 1, mark->column + 1};
}

std::string_view text_of(fy_token* token) {
  std::size_t length = 0;
  const char* text = token ? fy_token_get_text(token, &length) : nullptr;
  return text ? std::string_view(text, length) : std::string_view();
}

// A plain scalar with no tag that YAML reads as null: `~`, `null` and the empty value.
bool is_null_word(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

bool has_brace(std::string_view text) {
  return text.find('{') != std::string_view::npos || text.find('}') != std::string_view::npos;
}

// The parser and its diagnostics, released together. libfyaml's messages are collected rather
// than printed, and the first becomes the file's error.
class Parser {
 public:
  explicit Parser(std::string_view text) {
    fy_diag_cfg diag_config;
    fy_diag_cfg_default(&diag_config);
    diag_config.fp = nullptr;
    diag_config.output_fn = [](fy_diag*, void*, const char*, size_t) {};
    diag_ = fy_diag_create(&diag_config);
    if (diag_) fy_diag_set_collect_errors(diag_, true);
    fy_parse_cfg config{};
    config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | FYPCF_DISABLE_DEPTH_LIMIT |
                                                   FYPCF_DEFAULT_VERSION_1_2 | FYPCF_JSON_NONE);
    config.diag = diag_;
    parser_ = fy_parser_create(&config);
    if (!parser_ || fy_parser_set_string(parser_, text.data(), text.size()) != 0)
      throw Refused{{1, 1}, "YAML syntax: the parser could not start"};
  }
  ~Parser() {
    if (parser_ && !safe_to_free()) {
      // libfyaml 0.7 frees a simple key twice once it has refused a tab before a block entry
      // ("? d:\t::", found by fuzzing): freeing that parser crashes. It is kept instead, never
      // freed, a few kilobytes for each such file, and reachable, so no leak is reported.
      static std::mutex kept_mutex;
      static auto* kept = new std::vector<std::pair<fy_parser*, fy_diag*>>;  // outlives exit
      const std::lock_guard lock(kept_mutex);
      kept->emplace_back(parser_, diag_);
      return;
    }
    if (parser_) fy_parser_destroy(parser_);
    if (diag_) fy_diag_destroy(diag_);
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  fy_parser* get() const { return parser_; }

  // Whether the parser may be freed: not after the error whose cleanup crashes libfyaml 0.7.
  bool safe_to_free() const {
    void* iterator = nullptr;
    if (diag_)
      while (fy_diag_error* e = fy_diag_errors_iterate(diag_, &iterator))
        if (e->msg && std::strstr(e->msg, "cannot use tab for indentation of block entry"))
          return false;
    return true;
  }

  // The first error libfyaml reported, or a plain one at `fallback` when it gave none.
  Refused error(Position fallback) const {
    void* iterator = nullptr;
    if (diag_)
      while (fy_diag_error* e = fy_diag_errors_iterate(diag_, &iterator)) {
        if (e->type < FYET_ERROR || !e->msg) continue;
        // libfyaml counts its diagnostics' lines and columns from 1 (its marks from 0).
        Position at = e->line > 0 ? Position{e->line, std::max(e->column, 1)} : fallback;
        return {at, e->msg};
      }
    return {fallback, "the file is not valid YAML"};
  }

 private:
  fy_diag* diag_ = nullptr;
  fy_parser* parser_ = nullptr;
};

// Builds the tree straight from the parser's events. Aliases are copies of their anchor's node,
// counted against the node limit, so an alias bomb stops at the limit; an alias inside the node
// it names is refused, so the tree has no cycles.
class TreeBuilder {
 public:
  explicit TreeBuilder(const Limits& limits) : limits_(limits) {}

  std::optional<Node>& result() { return result_; }
  Position last() const { return last_; }
  // Where the innermost flow list or mapping still open began: a missing `]` or `}` is noticed
  // only at the end of the file, and the author looks for it where the bracket opened.
  const Node* open_flow() const {
    for (auto f = stack_.rbegin(); f != stack_.rend(); ++f)
      if (f->flow) return &f->node;
    return nullptr;
  }

  void on(fy_event* event) {
    const Position at = position_of(fy_event_start_mark(event));
    last_ = at;
    switch (event->type) {
      case FYET_DOCUMENT_START:
        if (++documents_ > 1)
          throw Refused{at, "a scene file holds one YAML document; this is the second"};
        return;
      case FYET_SCALAR:
        return scalar(event, at);
      case FYET_ALIAS:  // its mark is past the '*'
        return alias(text_of(event->alias.anchor), {at.line, std::max(at.column - 1, 1)});
      case FYET_SEQUENCE_START:
        return open(Node::Kind::Sequence, at, text_of(event->sequence_start.anchor),
                    fy_event_get_node_style(event) == FYNS_FLOW);
      case FYET_MAPPING_START:
        return open(Node::Kind::Map, at, text_of(event->mapping_start.anchor),
                    fy_event_get_node_style(event) == FYNS_FLOW);
      case FYET_SEQUENCE_END:
      case FYET_MAPPING_END:
        return close();
      default:
        return;
    }
  }

 private:
  struct Frame {
    Node node;
    std::string anchor;
    std::size_t height = 1;     // levels of nesting in the node, itself included
    bool expecting_key = true;  // mappings: the next node is a key
    MapEntry pending;
    std::unique_ptr<std::unordered_set<std::string>> keys;  // for large mappings
    bool flow = false;                                      // written in [...] or {...}
  };

  struct Anchored {
    Node node;
    // Kept with the node so that OnAlias() can check the depth without walking the tree.
    std::size_t height;
  };

  void scalar(fy_event* event, Position at) {
    std::string_view value = text_of(event->scalar.value);
    const fy_scalar_style style = fy_token_scalar_style(event->scalar.value);
    // An empty block scalar that ends the input (`key: |` and a newline, then nothing) comes from
    // libfyaml 0.7 as one NUL byte, where YAML reads it as empty; no block scalar can hold a NUL.
    if ((style == FYSS_LITERAL || style == FYSS_FOLDED) && value == std::string_view("\0", 1))
      value = {};
    const bool plain = style == FYSS_PLAIN;
    std::string anchor(text_of(event->scalar.anchor));
    if (plain && !event->scalar.tag && is_null_word(value))
      return add(Node{Node::Kind::Null, at, {}, {}, {}}, anchor);
    count_text(at, value.size());
    Node node{Node::Kind::Scalar, at, std::string(value), {}, {}};
    node.bytes = value.size();
    node.braces = has_brace(value);
    add(std::move(node), anchor);
  }

  void alias(std::string_view name, Position at) {
    auto named_it = anchors_.find(name);
    if (named_it == anchors_.end()) {
      bool open = std::any_of(stack_.begin(), stack_.end(),
                              [&](const Frame& f) { return f.anchor == name; });
      throw Refused{at, open ? "an alias inside the node its anchor names"
                             : "*" + std::string(name) + " names no anchor (&" + std::string(name) +
                                   ") before it"};
    }
    const Anchored& named = named_it->second;
    if (stack_.size() + named.height > limits_.max_yaml_depth) throw Refused{at, too_deep()};
    const std::size_t size = named.node.nodes;
    if (nodes_ + size > limits_.max_yaml_nodes) throw Refused{at, too_many()};
    nodes_ += size - 1;                // add() counts one
    count_text(at, named.node.bytes);  // a 4 MB text aliased 2,000 times is 8 GB of text
    Node copy = named.node;            // shares its lists with the anchor's node
    copy.at = at;
    add(std::move(copy), {}, named.height);
  }

  void open(Node::Kind kind, Position at, std::string_view anchor, bool flow) {
    if (!stack_.empty() && stack_.back().node.is_map() && stack_.back().expecting_key)
      throw Refused{at, "a mapping key must be plain text, not a list or mapping"};
    if (stack_.size() >= limits_.max_yaml_depth) throw Refused{at, too_deep()};
    count(at);
    if (items_.size() <= stack_.size()) {
      items_.resize(stack_.size() + 1);
      entries_.resize(stack_.size() + 1);
    }
    stack_.push_back({Node{kind, at, {}, {}, {}}, std::string(anchor), 1, true, {}, nullptr, flow});
  }

  void close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    // The children collected at this depth, moved into one block of their exact length.
    frame.node.items = SharedList<Node>::take(items_[stack_.size()]);
    frame.node.entries = SharedList<MapEntry>::take(entries_[stack_.size()]);
    attach(std::move(frame.node), frame.anchor, frame.height);
  }

  void add(Node node, const std::string& anchor, std::size_t height = 1) {
    count(node.at);
    attach(std::move(node), anchor, height);
  }

  std::string too_deep() const {
    return "nested deeper than " + std::to_string(limits_.max_yaml_depth) +
           " levels, aliases followed (the limit of a scene file)";
  }

  void count(Position at) {
    if (++nodes_ > limits_.max_yaml_nodes) throw Refused{at, too_many()};
  }

  void count_text(Position at, std::size_t bytes) {
    // The total covers the whole document, keys and alias copies included. The shift in the
    // message turns bytes into MiB: 4,194,304 >> 20 is 4.
    bytes_ += bytes;
    if (bytes_ > limits_.max_text_bytes)
      throw Refused{at, "more than " + std::to_string(limits_.max_text_bytes >> 20) +
                            " MiB of text once aliases are followed (the limit of a scene file)"};
  }

  std::string too_many() const {
    return "more than " + std::to_string(limits_.max_yaml_nodes) +
           " YAML nodes once aliases are followed (the limit of a scene file)";
  }

  void attach(Node node, const std::string& anchor, std::size_t height) {
    if (!anchor.empty()) anchors_.insert_or_assign(anchor, Anchored{node, height});
    if (stack_.empty()) {
      result_ = std::move(node);
      return;
    }
    Frame& top = stack_.back();
    top.height = std::max(top.height, height + 1);
    top.node.bytes += node.bytes;
    top.node.braces = top.node.braces || node.braces;
    if (top.node.is_sequence()) {
      top.node.nodes += node.nodes;
      items_[stack_.size() - 1].push_back(std::move(node));
    } else if (top.expecting_key) {
      if (!node.is_scalar()) {
        if (node.is_null())
          throw Refused{node.at, "a mapping key is missing: a line starting with \":\""};
        throw Refused{node.at,
                      "a mapping key must be plain text, not " + std::string(describe(node))};
      }
      check_unique(top, node);
      top.pending.key = std::move(node.text);
      top.pending.key_at = node.at;
      top.expecting_key = false;
    } else {
      if (node.is_null())
        node.at = top.pending.key_at;  // an empty value's own mark is the next token's
      top.node.nodes += node.nodes;
      top.pending.value = std::move(node);
      entries_[stack_.size() - 1].push_back(std::move(top.pending));
      top.pending = {};
      top.expecting_key = true;
    }
  }

  void check_unique(Frame& top, const Node& key) {
    const std::vector<MapEntry>& entries = entries_[stack_.size() - 1];
    constexpr std::size_t scan_limit = 32;
    const MapEntry* first = nullptr;
    if (entries.size() <= scan_limit) {
      for (const MapEntry& e : entries)
        if (e.key == key.text) first = &e;
    } else {
      if (!top.keys) {
        top.keys = std::make_unique<std::unordered_set<std::string>>();
        for (const MapEntry& e : entries) top.keys->insert(e.key);
      }
      if (!top.keys->insert(key.text).second)
        for (const MapEntry& e : entries)
          if (e.key == key.text) first = &e;
    }
    if (first)
      throw Refused{key.at, "duplicate key \"" + key.text + "\" (first at line " +
                                std::to_string(first->key_at.line) + ")"};
    if (top.keys && entries.size() <= scan_limit) top.keys->insert(key.text);
  }

  const Limits& limits_;
  std::vector<Frame> stack_;
  // The items and entries of the list or mapping open at each depth, reused from one to the next.
  std::vector<std::vector<Node>> items_;
  std::vector<std::vector<MapEntry>> entries_;
  std::map<std::string, Anchored, std::less<>> anchors_;
  std::optional<Node> result_;
  Position last_{1, 1};
  std::size_t nodes_ = 0;
  std::size_t bytes_ = 0;
  int documents_ = 0;
};

// True when nothing but spaces, line ends and comments follow `at`: an error there is the
// end of the file, found before what the file had opened was closed.
bool only_space_after(std::string_view text, Position at) {
  std::size_t offset = 0;
  for (int line = 1; line < at.line && offset < text.size(); ++line) {
    offset = text.find('\n', offset);
    if (offset == std::string_view::npos) return true;
    ++offset;
  }
  offset += static_cast<std::size_t>(std::max(at.column - 1, 0));
  bool comment = false;
  for (; offset < text.size(); ++offset) {
    char c = text[offset];
    if (c == '\n')
      comment = false;
    else if (c == '#')
      comment = true;
    else if (!comment && c != ' ' && c != '\t' && c != '\r')
      return false;
  }
  return true;
}

// The place of the first byte that is not part of UTF-8 text (overlong forms, surrogates and
// code points past U+10FFFF included), or nothing. YAML is Unicode text, and libfyaml 0.7 can
// loop for ever on a directive line holding such a byte, so it never sees one.
std::optional<Position> first_non_utf8(std::string_view text) {
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      line_start = ++i;
      continue;
    }
    std::size_t length = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xe  ? 3
                         : (c >> 3) == 0x1e ? 4
                                            : 0;
    bool ok = length > 0 && i + length <= text.size();
    std::uint32_t code = length == 1   ? c
                         : length == 2 ? c & 0x1f
                         : length == 3 ? c & 0x0f
                                       : c & 0x07;
    for (std::size_t k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xc0) == 0x80;
      code = (code << 6) | (next & 0x3f);
    }
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return Position{line, static_cast<int>(i - line_start) + 1};
    i += length;
  }
  return std::nullopt;
}

// The event releases itself whatever the builder throws.
struct EventFree {
  fy_parser* parser;
  void operator()(fy_event* event) const { fy_parser_event_free(parser, event); }
};

}  // namespace

std::optional<Node> parse_yaml(std::string_view text, const Limits& limits, YamlError& error) {
  if (text.size() > limits.max_file_bytes) {
    error = {{1, 1},
             "the file is " + std::to_string(text.size()) + " bytes; a scene file may hold " +
                 std::to_string(limits.max_file_bytes) + " bytes at most"};
    return std::nullopt;
  }
  if (std::optional<Position> bad = first_non_utf8(text)) {
    error = {*bad, "the file is not UTF-8 text here: a scene file is saved as UTF-8"};
    return std::nullopt;
  }
  // YAML text holds no NUL: refused before it is parsed, with its place (libfyaml reads one after
  // a tab as a block entry indented by the tab, the error that ~Parser works around).
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const std::size_t line_start = text.rfind('\n', nul) + 1;  // 0 when there is none
    error = {{static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n')) + 1,
              static_cast<int>(nul - line_start) + 1},
             "the file holds a NUL byte here: YAML text cannot hold one"};
    return std::nullopt;
  }
  TreeBuilder builder(limits);
  try {
    Parser parser(text);
    while (true) {
      std::unique_ptr<fy_event, EventFree> event(fy_parser_parse(parser.get()),
                                                 EventFree{parser.get()});
      if (!event) break;
      builder.on(event.get());
    }
    if (fy_parser_get_stream_error(parser.get())) {
      Refused r = parser.error(builder.last());
      const Node* open = builder.open_flow();
      if (open && r.message.find("wrongly indented flow") != std::string::npos) {
        // The next line, indented as a key, came before the bracket's end.
        const bool list = open->is_sequence();
        error = {open->at, std::string("YAML syntax: the ") + (list ? "[" : "{") +
                               " here is not closed before the line after it (" + r.message +
                               " at line " + std::to_string(r.at.line) + ")"};
        return std::nullopt;
      }
      if (open && only_space_after(text, r.at)) {  // the file ended before the bracket did
        const bool list = open->is_sequence();
        error = {open->at, std::string("YAML syntax: the ") + (list ? "[" : "{") +
                               " here is never closed: the file ends before its " +
                               (list ? "]" : "}")};
        if (std::string hint = yaml_syntax_hint(text, open->at); !hint.empty())
          error.message += " (" + hint + ")";
        return std::nullopt;
      }
      std::string hint = yaml_syntax_hint(text, r.at, r.message);
      error = {r.at, "YAML syntax: " + r.message + (hint.empty() ? "" : " (" + hint + ")")};
      return std::nullopt;
    }
  } catch (const Refused& r) {
    error = {r.at, r.message};
    return std::nullopt;
  }
  if (!builder.result()) return Node{Node::Kind::Null, {1, 1}, {}, {}, {}};
  return std::move(builder.result());
}

}  // namespace toydeck::scene_file

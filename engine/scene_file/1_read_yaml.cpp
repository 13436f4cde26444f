// SPDX-License-Identifier: MIT
#include "engine/scene_file/1_read_yaml.h"

#include "engine/scene_file/1_yaml_hints.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>

namespace toydeck::scene_file {

const Node* Node::find(std::string_view key) const {
  for (const MapEntry& e : entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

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

Position position_of(const YAML::Mark& mark) {
  if (mark.is_null() || mark.line < 0) return {1, 1};
  return {mark.line + 1, mark.column + 1};
}

// Thrown from inside the parse; becomes one problem.
struct Refused {
  Position at;
  std::string message;
};

std::size_t count_nodes(const Node& n) {
  std::size_t count = 1;
  for (const Node& i : n.items) count += count_nodes(i);
  for (const MapEntry& e : n.entries) count += count_nodes(e.value);
  return count;
}

std::size_t count_bytes(const Node& n) {
  std::size_t bytes = n.text.size();
  for (const Node& i : n.items) bytes += count_bytes(i);
  for (const MapEntry& e : n.entries) bytes += e.key.size() + count_bytes(e.value);
  return bytes;
}

// Builds the tree straight from the parser's events (no yaml-cpp node graph in between). Aliases
// are copies of their anchor's node, counted against the node limit, so an alias bomb stops at
// the limit; an alias inside the node it names is refused, so the tree has no cycles.
class TreeBuilder final : public YAML::EventHandler {
 public:
  explicit TreeBuilder(const Limits& limits) : limits_(limits) {}

  std::optional<Node>& result() { return result_; }

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1)
      throw Refused{position_of(mark), "a scene file holds one YAML document; this is the second"};
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    add(Node{Node::Kind::Null, position_of(mark), {}, {}, {}}, anchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                const std::string& value) override {
    Position at = position_of(mark);
    count_text(at, value.size());
    add(Node{Node::Kind::Scalar, at, value, {}, {}}, anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    if (anchor >= anchors_.size() || !anchors_[anchor])
      throw Refused{position_of(mark), "an alias inside the node its anchor names"};
    const Anchored& named = *anchors_[anchor];
    Position at = position_of(mark);
    if (stack_.size() + named.height > limits_.max_yaml_depth) throw Refused{at, too_deep()};
    std::size_t size = count_nodes(named.node);
    if (nodes_ + size > limits_.max_yaml_nodes) throw Refused{at, too_many()};
    nodes_ += size - 1;                       // add() counts one
    count_text(at, count_bytes(named.node));  // before the copy: a 4 MB text aliased 2,000 times
    Node copy = named.node;
    copy.at = at;
    add(std::move(copy), YAML::NullAnchor, named.height);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open(Node::Kind::Sequence, mark, anchor);
  }
  void OnSequenceEnd() override { close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open(Node::Kind::Map, mark, anchor);
  }
  void OnMapEnd() override { close(); }

 private:
  struct Frame {
    Node node;
    YAML::anchor_t anchor;
    std::size_t height = 1;     // levels of nesting in the node, itself included
    bool expecting_key = true;  // mappings: the next node is a key
    MapEntry pending;
    std::unique_ptr<std::unordered_set<std::string>> keys;  // for large mappings
  };

  void open(Node::Kind kind, const YAML::Mark& mark, YAML::anchor_t anchor) {
    Position at = position_of(mark);
    if (!stack_.empty() && stack_.back().node.is_map() && stack_.back().expecting_key)
      throw Refused{at, "a mapping key must be plain text, not a list or mapping"};
    if (stack_.size() >= limits_.max_yaml_depth) throw Refused{at, too_deep()};
    count(at);
    stack_.push_back({Node{kind, at, {}, {}, {}}, anchor, 1, true, {}, nullptr});
  }

  void close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    attach(std::move(frame.node), frame.anchor, frame.height);
  }

  void add(Node node, YAML::anchor_t anchor, std::size_t height = 1) {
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
    bytes_ += bytes;
    if (bytes_ > limits_.max_text_bytes)
      throw Refused{at, "more than " + std::to_string(limits_.max_text_bytes >> 20) +
                            " MiB of text once aliases are followed (the limit of a scene file)"};
  }

  std::string too_many() const {
    return "more than " + std::to_string(limits_.max_yaml_nodes) +
           " YAML nodes once aliases are followed (the limit of a scene file)";
  }

  void attach(Node node, YAML::anchor_t anchor, std::size_t height) {
    if (anchor != YAML::NullAnchor) {
      if (anchor >= anchors_.size()) anchors_.resize(anchor + 1);
      anchors_[anchor] = Anchored{node, height};
    }
    if (stack_.empty()) {
      result_ = std::move(node);
      return;
    }
    Frame& top = stack_.back();
    top.height = std::max(top.height, height + 1);
    if (top.node.is_sequence()) {
      top.node.items.push_back(std::move(node));
    } else if (top.expecting_key) {
      if (!node.is_scalar())
        throw Refused{node.at,
                      "a mapping key must be plain text, not " + std::string(describe(node))};
      check_unique(top, node);
      top.pending.key = std::move(node.text);
      top.pending.key_at = node.at;
      top.expecting_key = false;
    } else {
      if (node.is_null())
        node.at = top.pending.key_at;  // an empty value's own mark is the next token's
      top.pending.value = std::move(node);
      top.node.entries.push_back(std::move(top.pending));
      top.pending = {};
      top.expecting_key = true;
    }
  }

  void check_unique(Frame& top, const Node& key) {
    constexpr std::size_t scan_limit = 32;
    const MapEntry* first = nullptr;
    if (top.node.entries.size() <= scan_limit) {
      for (const MapEntry& e : top.node.entries)
        if (e.key == key.text) first = &e;
    } else {
      if (!top.keys) {
        top.keys = std::make_unique<std::unordered_set<std::string>>();
        for (const MapEntry& e : top.node.entries) top.keys->insert(e.key);
      }
      if (!top.keys->insert(key.text).second)
        for (const MapEntry& e : top.node.entries)
          if (e.key == key.text) first = &e;
    }
    if (first)
      throw Refused{key.at, "duplicate key \"" + key.text + "\" (first at line " +
                                std::to_string(first->key_at.line) + ")"};
    if (top.keys && top.node.entries.size() <= scan_limit) top.keys->insert(key.text);
  }

  struct Anchored {
    Node node;
    std::size_t height;
  };

  const Limits& limits_;
  std::vector<Frame> stack_;
  std::vector<std::optional<Anchored>> anchors_;
  std::optional<Node> result_;
  std::size_t nodes_ = 0;
  std::size_t bytes_ = 0;
  int documents_ = 0;
};

}  // namespace

std::optional<Node> read_yaml(std::string_view text, const Limits& limits, Problems& problems) {
  if (text.size() > limits.max_file_bytes) {
    problems.error({1, 1}, "",
                   "the file is " + std::to_string(text.size()) + " bytes; a scene file may hold " +
                       std::to_string(limits.max_file_bytes) + " bytes at most");
    return std::nullopt;
  }
  std::istringstream in{std::string(text)};
  TreeBuilder builder(limits);
  try {
    YAML::Parser parser(in);
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const Refused& r) {
    problems.error(r.at, "", r.message);
    return std::nullopt;
  } catch (const YAML::Exception& e) {
    Position at = position_of(e.mark);
    std::string hint = yaml_syntax_hint(text, at);
    problems.error(at, "", "YAML syntax: " + e.msg + (hint.empty() ? "" : " (" + hint + ")"));
    return std::nullopt;
  } catch (const std::exception& e) {
    problems.error({1, 1}, "", std::string("YAML syntax: ") + e.what());
    return std::nullopt;
  }
  if (!builder.result()) return Node{Node::Kind::Null, {1, 1}, {}, {}, {}};
  return std::move(builder.result());
}

}  // namespace toydeck::scene_file

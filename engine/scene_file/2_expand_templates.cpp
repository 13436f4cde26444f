// SPDX-License-Identifier: MIT
#include "engine/scene_file/2_expand_templates.h"
#include "engine/scene_file/suggest.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/placeholders.h"
#include "engine/scene_file/roster_query.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

namespace {

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

class Expander {
 public:
  Expander(const LoadOptions& options, Problems& problems)
      : options_(options), limits_(options.limits), problems_(problems) {}

  // Absent or null templates are fine and give true. A bad name is reported and skipped so that
  // the other names are checked too. The final result also turns false for errors that were in
  // `problems` before this call.
  bool read_templates(const Node* templates) {
    if (!templates || templates->is_null()) return true;
    ValueReader r(problems_, "");
    if (!templates->is_map()) {
      r.error(templates->at, "templates: expected a mapping of template names to objects, found " +
                                 std::string(describe(*templates)));
      return false;
    }
    for (const MapEntry& e : templates->entries) {
      if (e.key.empty() || has_placeholder(e.key)) {
        r.error(e.key_at, "a template name is plain text without placeholders: \"" + e.key + "\"");
        continue;
      }
      // The body is kept by pointer and not looked at here, so a mistake inside a template shows
      // up when something instantiates it.
      templates_.emplace(e.key, Template{&e.value, e.key_at, false});
    }
    // A template that uses itself, directly or through others, is reported where the use that
    // closes the loop is expanded (instantiate).
    return !problems_.has_errors();
  }

  // The expanded list into `out`, an empty node where it stays.
  void objects(const Node& list, const Scope& scope, const std::string& parent, std::size_t depth,
               Node& out) {
    out.kind = Node::Kind::Sequence;
    out.at = stamped(list.at);
    if (list.is_null()) return;
    if (!list.is_sequence()) {
      problems_.error(list.at, parent,
                      "expected a list of objects, found " + std::string(describe(list)));
      return;
    }
    out.items.reserve(list.items.size());  // at least one object an item
    for (const Node& i : list.items) {
      if (stopped()) break;
      item(i, scope, parent, depth, out.items);
    }
  }

  // Relies on the marks instantiate leaves, so it must run after objects(), and only when that
  // finished without errors: a walk cut short would leave templates unmarked that the scene does
  // use.
  void warn_unused() {
    for (const auto& [name, t] : templates_)
      if (!t.used) problems_.warning(t.at, "template " + name, "the template is never used");
  }

 private:
  struct Template {
    const Node* body;
    Position at;
    bool used;
  };

  // Checked by the loops here, so that a limit reached deep in the recursion ends the outer levels
  // as well, as does a full problem list.
  bool stopped() const { return stop_ || problems_.full(); }

  void item(const Node& n, const Scope& scope, const std::string& parent, std::size_t depth,
            SharedList<Node>& out) {
    if (n.is_map() && n.find("repeat")) return repeat(n, scope, parent, depth, out);
    if (n.is_map() && n.find("use")) return use(n, scope, parent, depth, out);
    object(n, scope, parent, depth, out);
  }

  void object(const Node& n, const Scope& scope, const std::string& parent, std::size_t depth,
              SharedList<Node>& out) {
    if (depth >= limits_.max_object_depth) {
      return stop(n.at, parent,
                  "objects nested deeper than " + std::to_string(limits_.max_object_depth) +
                      " levels (the limit of a scene)");
    }
    if (++objects_ > limits_.max_objects) {
      return stop(n.at, parent,
                  "more than " + std::to_string(limits_.max_objects) +
                      " objects (the limit of a scene, templates expanded)");
    }
    if (!n.is_map()) {
      copy_into(n, scope, parent, out.emplace_back());  // the object reader reports what it is
      return;
    }
    std::optional<std::string> name;  // substituted once: it names the path in messages too
    bool named = false;
    if (const Node* given = n.find("name"); given && given->is_scalar()) {
      name.emplace();
      named = substitute_text(given->text, given->at, scope, parent, *name);
    }
    std::string& path = path_at(depth);
    if (named && !parent.empty())
      path.assign(parent).append(1, '/').append(*name);
    else
      path.assign(named ? *name : parent);
    Node& copied = out.emplace_back();  // nothing else joins `out` while it is filled
    copied.kind = Node::Kind::Map;
    copied.at = stamped(n.at);
    copied.entries.reserve(n.entries.size());
    for (const MapEntry& e : n.entries) {
      if (stopped()) break;
      MapEntry& c = copied.entries.emplace_back();
      c.key_at = stamped(e.key_at);
      substitute_text(e.key, e.key_at, scope, path, c.key);
      const std::string_view key = e.key;  // compared by length first, with no strlen
      if (key == "name" && name)
        c.value = Node{Node::Kind::Scalar, stamped(e.value.at), std::move(*name), {}, {}};
      else if (key == "children")
        objects(e.value, scope, path, depth + 1, c.value);
      else
        copy_into(e.value, scope, path, c.value);
    }
  }

  void use(const Node& n, const Scope& scope, const std::string& parent, std::size_t depth,
           SharedList<Node>& out) {
    ValueReader r(problems_, parent);
    if (!r.mapping(n, "use", {"use", "with"})) return;
    const Node& use_node = *n.find("use");
    std::optional<std::string> name = scalar(use_node, "use", scope, parent);
    if (!name) return;
    Scope inner(&scope);
    if (const Node* with = n.find("with")) {
      // Every key of `with` is a placeholder of the instance.
      if (!with->is_map())
        return r.error(with->at, "with: expected a mapping of placeholder names to values");
      for (const MapEntry& e : with->entries) {
        std::optional<std::string> v = scalar(e.value, "with." + e.key, scope, parent);
        if (!v) return;
        inner.set(e.key, *v);
      }
    }
    instantiate(*name, use_node.at, inner, parent, depth, out);
    if (stopped() || problems_.has_errors()) return;
    // A key the template never asks for is most often a misspelt placeholder.
    for (const std::string& key : inner.unused())
      for (const MapEntry& e : n.find("with")->entries)
        if (e.key == key)
          r.warning(e.key_at, "with: template \"" + *name + "\" never uses {" + key + "}");
  }

  void repeat(const Node& n, const Scope& scope, const std::string& parent, std::size_t depth,
              SharedList<Node>& out) {
    ValueReader r(problems_, parent);
    if (!r.mapping(n, "repeat", {"repeat", "where", "by", "template", "object"})) return;
    const Node& over = *n.find("repeat");
    RosterTable written;  // rows written in the file
    const RosterTable* found = nullptr;
    std::optional<std::string> table_name;
    if (over.is_sequence()) {
      if (!written_rows(over, scope, parent, written)) return;
      found = &written;
      table_name = written.name;
    } else {
      table_name = scalar(over, "repeat", scope, parent);
      if (!table_name) return;
      auto table_it = options_.rosters.find(*table_name);
      if (table_it == options_.rosters.end()) {
        std::vector<std::string> names;
        for (const auto& [k, t] : options_.rosters) names.push_back(k);
        return r.error(over.at,
                       "repeat: no roster table named \"" + *table_name + "\"" +
                           hint_for(*table_name, names,
                                    (names.empty() ? std::string("the loader was given none")
                                                   : "tables: " + join(names)) +
                                        "; or write the rows: repeat: [{id: A}, {id: B}]"));
      }
      found = &table_it->second;
    }
    const RosterTable& table = *found;
    if (std::string bad = table_problem(table); !bad.empty())
      return r.error(over.at, "repeat: roster table \"" + *table_name + "\" is malformed: " + bad);

    std::vector<std::size_t> rows;
    value_in_no_row_ = false;
    if (!select_rows(n.find("where"), table, scope, parent, rows)) return;
    std::vector<std::size_t> by;
    if (!group_columns(n.find("by"), table, scope, parent, by)) return;

    const Node* templ = n.find("template");
    const Node* inline_object = n.find("object");
    if (!templ == !inline_object)
      return r.error(n.at, "repeat: give either template: NAME or object: {...}");
    std::optional<std::string> templ_name;
    if (templ && !(templ_name = scalar(*templ, "template", scope, parent))) return;
    if (rows.empty() && !value_in_no_row_)  // else said with the value that no row has
      r.warning(over.at, "repeat over \"" + *table_name + "\" matches no rows");

    auto instance = [&](const Scope& row_scope) {
      if (templ)
        instantiate(*templ_name, templ->at, row_scope, parent, depth, out);
      else
        in_use(over.at, [&] { item(*inline_object, row_scope, parent, depth, out); });
    };
    if (by.empty()) {
      for (std::size_t i = 0; i < rows.size() && !stopped(); ++i) {
        Scope row_scope(&scope);
        bind_row(row_scope, table, rows[i], i + 1);
        instance(row_scope);
      }
      return;
    }
    std::vector<std::vector<std::size_t>> groups = group_rows(table, rows, by);
    for (std::size_t i = 0; i < groups.size() && !stopped(); ++i) {
      Scope group_scope(&scope);
      bind_group(group_scope, table, groups[i].front(), by, i + 1);
      instance(group_scope);
    }
  }

  // `repeat: [{id: Play, y: 100}, {id: Quit, y: 300}]`: rows written in the file, a mapping of
  // placeholder names to values each; every row gives the same names.
  bool written_rows(const Node& list, const Scope& scope, const std::string& parent,
                    RosterTable& out) {
    // Not a name anyone can look up. It fills the place of a table name in messages.
    out.name = "the rows written here";
    for (const Node& row : list.items) {
      if (!row.is_map() || row.entries.empty()) {
        problems_.error(row.at, parent,
                        "repeat: each written row is a mapping of placeholder names to values, "
                        "such as {id: Play, y: 100}");
        return false;
      }
      // True for the first row alone, since a row without entries was refused above. That row
      // fixes the names and their order. The names are taken as written, without substitution.
      if (out.columns.empty())
        for (const MapEntry& e : row.entries) out.columns.push_back(e.key);
      // Values are stored by column, so later rows may order their keys freely: after {id: Play,
      // y: 100}, the row {y: 300, id: Quit} is stored as Quit, 300. `given` is separate because an
      // empty string in `values` cannot tell an empty value from a missing one.
      std::vector<std::string> values(out.columns.size());
      std::vector<bool> given(out.columns.size(), false);
      for (const MapEntry& e : row.entries) {
        auto c = std::find(out.columns.begin(), out.columns.end(), e.key);
        if (c == out.columns.end()) {
          problems_.error(e.key_at, parent,
                          "repeat: this row has \"" + e.key + "\", which the first row has not " +
                              "(every row gives the same names: " + join(out.columns) + ")");
          return false;
        }
        std::optional<std::string> v = scalar(e.value, "repeat." + e.key, scope, parent);
        if (!v) return false;
        auto i = static_cast<std::size_t>(c - out.columns.begin());
        values[i] = *v;
        given[i] = true;
      }
      // Extra names were refused above, so this catches the opposite case. Together they make
      // every stored row as long as out.columns.
      for (std::size_t i = 0; i < given.size(); ++i)
        if (!given[i]) {
          problems_.error(row.at, parent,
                          "repeat: this row has no \"" + out.columns[i] +
                              "\" (every row gives the same names: " + join(out.columns) + ")");
          return false;
        }
      out.rows.push_back(std::move(values));
    }
    // The column and the row numbers go in at the front together, so columns and values still line
    // up: {id: Play} and {id: Quit} become columns code, id with rows 1, Play and 2, Quit. An
    // empty list ends with this one column and no rows.
    if (std::find(out.columns.begin(), out.columns.end(), "code") == out.columns.end()) {
      // A roster's first column is its code; written rows need not have one.
      out.columns.insert(out.columns.begin(), "code");
      for (std::size_t i = 0; i < out.rows.size(); ++i)
        out.rows[i].insert(out.rows[i].begin(), std::to_string(i + 1));
    }
    return true;
  }

  // The items of a list, or the one node that is not a list, without copying either.
  struct OneOrList {
    const Node* first;
    const Node* last;
    const Node* begin() const { return first; }
    const Node* end() const { return last; }
  };
  static OneOrList one_or_list(const Node& n) {
    if (n.is_sequence()) return {n.items.begin(), n.items.end()};
    return {&n, &n + 1};
  }

  bool select_rows(const Node* where, const RosterTable& table, const Scope& scope,
                   const std::string& parent, std::vector<std::size_t>& rows) {
    rows.reserve(table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) rows.push_back(i);
    if (!where) return true;
    ValueReader r(problems_, parent);
    if (!where->is_map()) {
      r.error(where->at, "where: expected a mapping of columns to values, such as {effect: yes}");
      return false;
    }
    for (const MapEntry& e : where->entries) {
      std::optional<std::size_t> column = known_column(table, e.key, e.key_at, parent);
      if (!column) return false;
      std::vector<std::string> wanted;
      for (const Node& v : one_or_list(e.value)) {
        std::optional<std::string> text = scalar(v, "where." + e.key, scope, parent);
        if (!text) return false;
        wanted.push_back(*text);
      }
      const std::vector<std::optional<long long>>* numbers = numbers_of(table, *column);
      std::vector<std::optional<long long>> wanted_numbers;
      for (const std::string& w : wanted) wanted_numbers.push_back(whole_number(w));
      std::vector<bool> matched(wanted.size());
      auto matches = [&](std::size_t row, std::size_t i) {
        const std::string& field = table.rows[row][*column];
        if (numbers && wanted_numbers[i])  // values_match, with the field read once a load
          return field == wanted[i] || ((*numbers)[row] && *(*numbers)[row] == *wanted_numbers[i]);
        return values_match(field, wanted[i]);
      };
      std::erase_if(rows, [&](std::size_t row) {
        for (std::size_t i = 0; i < wanted.size(); ++i)
          if (matches(row, i)) return !(matched[i] = true);
        return true;
      });
      for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!matched[i]) no_row_has(table, *column, wanted[i], e.value.at, parent);
    }
    return true;
  }

  // A value of `where` that no row of the table has at all is a misspelling, not a choice that
  // happens to keep nothing: said with the column's values when they are a short list.
  void no_row_has(const RosterTable& table, std::size_t column, const std::string& value,
                  Position at, const std::string& parent) {
    std::vector<std::string> values;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      if (values_match(table.rows[row][column], value)) return;
      if (std::find(values.begin(), values.end(), table.rows[row][column]) == values.end())
        values.push_back(table.rows[row][column]);
    }
    value_in_no_row_ = true;
    constexpr std::size_t kListed = 16;  // more values than this are names, not a closed set
    const std::string& name = table.columns[column];
    problems_.warning(at, parent,
                      "where." + name + ": no row of \"" + table.name + "\" has " + name + " \"" +
                          value + "\", so it keeps no row" +
                          (values.size() <= kListed ? expected_one_of(value, values)
                                                    : hint_for(value, values, "")));
  }

  bool group_columns(const Node* by, const RosterTable& table, const Scope& scope,
                     const std::string& parent, std::vector<std::size_t>& columns) {
    if (!by) return true;
    for (const Node& v : one_or_list(*by)) {
      std::optional<std::string> name = scalar(v, "by", scope, parent);
      if (!name) return false;
      std::optional<std::size_t> column = known_column(table, *name, v.at, parent);
      if (!column) return false;
      columns.push_back(*column);
    }
    return true;
  }

  // Reports an unknown column itself, so callers only have to give up when they get nothing back.
  std::optional<std::size_t> known_column(const RosterTable& table, const std::string& column,
                                          Position at, const std::string& parent) {
    if (std::optional<std::size_t> c = column_index(table, column)) return c;
    problems_.error(at, parent,
                    "roster table \"" + table.name + "\" has no column \"" + column + "\"" +
                        hint_for(column, table.columns, "columns: " + join(table.columns)));
    return std::nullopt;
  }

  void instantiate(const std::string& name, Position at, const Scope& scope,
                   const std::string& parent, std::size_t depth, SharedList<Node>& out) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      std::vector<std::string> names;
      for (const auto& [k, t] : templates_) names.push_back(k);
      problems_.error(at, parent,
                      "no template named \"" + name + "\"" +
                          hint_for(name, names, names.empty() ? "" : "templates: " + join(names)));
      return;
    }
    if (std::any_of(stack_.begin(), stack_.end(),
                    [&](const std::string* s) { return *s == name; })) {
      std::string chain;
      for (const std::string* s : stack_) chain += *s + " → ";
      return stop(at, parent, "template \"" + name + "\" uses itself: " + chain + name);
    }
    if (stack_.size() >= limits_.max_template_nesting)
      return stop(at, parent,
                  "templates used inside templates deeper than " +
                      std::to_string(limits_.max_template_nesting) + " levels");
    it->second.used = true;
    stack_.push_back(&it->first);
    in_use(at, [&] { item(*it->second.body, scope, parent, depth, out); });
    stack_.pop_back();
  }

  // Runs `expand` as the work of the use at `at`, unless it is inside another use already: the
  // copies it makes and the problems it finds name the outermost use, the one in the objects.
  template <class Expand>
  void in_use(Position at, Expand expand) {
    // A line of 0 means that no use is open. Otherwise this is a nested use, which keeps the place
    // already set and must not clear it at the end.
    if (problems_.use().line > 0) return expand();
    problems_.set_use({at.line, at.column, 0, 0});
    expand();
    // Without this reset, objects written directly in the scene after this one would be stamped as
    // made by the use.
    problems_.set_use({});
  }

  // Adds the place of the current use to a position that has none. Outside any use the fields stay
  // 0, which is how the object reader later tells written objects from made ones.
  Position stamped(Position p) const {
    if (p.use_line == 0) {
      p.use_line = problems_.use().line;
      p.use_column = problems_.use().column;
    }
    return p;
  }

  // A copy with every placeholder replaced, keys included. A subtree without a brace anywhere
  // has nothing to replace: the copy shares its lists (only its own place is stamped; stage 3
  // gives the places inside an object the object's use).
  // `out` is an empty node where the copy stays (a list's or mapping's new last item), so that
  // no copy is made aside and moved into its place.
  void copy_into(const Node& n, const Scope& scope, const std::string& path, Node& out) {
    const std::size_t room = limits_.max_text_bytes - std::min(bytes_, limits_.max_text_bytes);
    if (!n.braces && nodes_ + n.nodes <= limits_.max_yaml_nodes && n.bytes <= room) {
      nodes_ += n.nodes;
      bytes_ += n.bytes;
      out = n;
      out.at = stamped(n.at);
      return;
    }
    if (++nodes_ > limits_.max_yaml_nodes) {
      stop(n.at, path,
           "templates expand to more than " + std::to_string(limits_.max_yaml_nodes) +
               " YAML nodes (the limit of a scene)");
      out.at = n.at;  // a null node
      return;
    }
    out.kind = n.kind;
    out.at = stamped(n.at);
    if (n.is_scalar()) substitute_text(n.text, n.at, scope, path, out.text);
    if (!n.items.empty()) out.items.reserve(n.items.size());
    if (!n.entries.empty()) out.entries.reserve(n.entries.size());
    for (const Node& i : n.items) {
      if (stopped()) break;
      copy_into(i, scope, path, out.items.emplace_back());
    }
    for (const MapEntry& e : n.entries) {
      if (stopped()) break;
      MapEntry& c = out.entries.emplace_back();
      c.key_at = stamped(e.key_at);
      copy_into(e.value, scope, path, c.value);
      substitute_text(e.key, e.key_at, scope, path, c.key);
    }
  }

  std::optional<std::string> scalar(const Node& n, std::string_view what, const Scope& scope,
                                    const std::string& path) {
    if (!n.is_scalar()) {
      ValueReader(problems_, path).text(n, what);  // says what was found instead
      return std::nullopt;
    }
    std::string out;
    if (!substitute_text(n.text, n.at, scope, path, out)) return std::nullopt;
    return out;
  }

  bool substitute_text(const std::string& text, Position at, const Scope& scope,
                       const std::string& path, std::string& out) {
    std::string unknown;
    const std::size_t room = limits_.max_text_bytes - std::min(bytes_, limits_.max_text_bytes);
    if (substitute(text, scope, out, unknown, room)) {
      bytes_ += out.size();
      return true;
    }
    if (unknown.empty()) {
      stop(at, path,
           "templates expand to more than " + std::to_string(limits_.max_text_bytes >> 20) +
               " MiB of text (the limit of a scene)");
      out.clear();
      return false;
    }
    // `{cod}` for `{code}`: the nearest name with a value here, else where values come from.
    const std::string name = unknown.substr(1, unknown.size() - 2);
    const std::vector<std::string> names = scope.names();
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "{" : ", {") + n + "}";
    const std::optional<std::string> near = nearest(name, names);
    const std::string hint = near ? "did you mean {" + *near + "}?" : std::string();
    problems_.error(at, path,
                    "placeholder " + unknown + " has no value here" +
                        (!hint.empty()   ? " (" + hint + ")"
                         : names.empty() ? std::string(": placeholders take their values from the "
                                                       "row of a repeat or from use/with ({{ and "
                                                       "}} write literal braces)")
                                         : " (here: " + known + ")"));
    out = text;
    return false;
  }

  // Reports the first reason only. The calls still unwinding may run into limits too, and their
  // messages would add nothing.
  void stop(Position at, const std::string& path, std::string message) {
    if (!stop_) problems_.error(at, path, std::move(message));
    stop_ = true;
  }

  const LoadOptions& options_;
  const Limits& limits_;
  Problems& problems_;
  bool value_in_no_row_ = false;  // the last repeat's where named a value that no row has
  std::map<std::string, Template> templates_;
  // Each roster column's fields as whole numbers, read once a load: a repeat inside a repeat
  // filters the whole table again for every row of the outer one.
  const std::vector<std::optional<long long>>* numbers_of(const RosterTable& table,
                                                          std::size_t column) {
    auto roster = options_.rosters.find(table.name);
    if (roster == options_.rosters.end() || &roster->second != &table) return nullptr;
    auto [numbers, fresh] = numbers_.try_emplace({&table, column});
    if (fresh)
      for (const std::vector<std::string>& row : table.rows)
        numbers->second.push_back(whole_number(row[column]));
    return &numbers->second;
  }

  std::map<std::pair<const RosterTable*, std::size_t>, std::vector<std::optional<long long>>>
      numbers_;
  // The path of the object being expanded at each depth, its room kept from one object to the
  // next: objects at one depth are never expanded inside each other, and a deque's strings stay
  // where they are as it grows.
  std::string& path_at(std::size_t depth) {
    if (paths_.size() <= depth) paths_.resize(depth + 1);
    return paths_[depth];
  }
  std::deque<std::string> paths_;
  std::vector<const std::string*> stack_;  // the names of the templates being expanded
  std::size_t objects_ = 0;
  std::size_t nodes_ = 0;
  std::size_t bytes_ = 0;  // of text made by expansion, counted against max_text_bytes
  bool stop_ = false;
};

}  // namespace

std::optional<Node> expand_templates(const Node* templates, const Node& objects,
                                     const LoadOptions& options, Problems& problems) {
  Expander expander(options, problems);
  if (!expander.read_templates(templates)) return std::nullopt;
  Node out;
  expander.objects(objects, Scope(), "", 0, out);
  if (problems.has_errors()) return std::nullopt;
  expander.warn_unused();
  return out;
}

}  // namespace toydeck::scene_file

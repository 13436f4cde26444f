// SPDX-License-Identifier: MIT
#include "app/reference/reference.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/ui_properties.h"

namespace toydeck::app {

namespace {

std::string code(std::string_view text) {
  return "`" + std::string(text) + "`";
}

// The component an object needs for a reference of this kind to bind it.
std::string_view needs(RefKind kind) {
  switch (kind) {
    case RefKind::Object:
      return "any object";
    case RefKind::Sound:
      return "a `SoundSource`";
    case RefKind::Slider:
      return "a `Slider`";
    case RefKind::Animation:
      return "an `AnimationPlayer`";
  }
  return "?";
}

// Says how many entries a field takes. A fixed list of 3 with keys A, B and C gives "a list of 3,
// keyed A … C": only the first and last key are shown, so the order of `keys` matters.
std::string entries(const FieldInfo& f) {
  switch (f.shape) {
    case FieldInfo::Shape::Single:
      return "one";
    case FieldInfo::Shape::Growable:
      return "a list of any length";
    case FieldInfo::Shape::Fixed:
      break;
  }
  std::string out = "a list of " + std::to_string(f.count);
  if (!f.keys.empty()) out += ", keyed " + f.keys.front() + " … " + f.keys.back();
  return out;
}

std::string range_of(const SettingInfo& s) {
  // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
  auto plain = [](double x) {
    std::ostringstream o;
    o << x;
    return o.str();
  };
  // The tests ask whether a bound is given, not what it is, so a minimum of 0 still shows. Bounds
  // 0 and 1 give "0 to 1", a minimum of 0 alone gives "≥ 0", and no bounds leave the cell empty.
  if (s.min && s.max) return plain(*s.min) + " to " + plain(*s.max);
  if (s.min) return "≥ " + plain(*s.min);
  if (s.max) return "≤ " + plain(*s.max);
  return "";
}

// Writes one component type. Each part that applies becomes a block of its own, so a type without
// settings or references leaves no empty table behind.
void type_section(std::ostream& out, const ComponentType& type) {
  out << "\n### " << type.name << "\n\n";
  std::vector<std::string> blocks;
  if (type.per_frame) blocks.push_back("Runs every frame while its object is active.\n");
  if (!type.settings.empty()) {
    std::ostringstream b;
    b << "| setting | takes | default | range | what it does |\n|---|---|---|---|---|\n";
    for (const SettingInfo& s : type.settings)
      b << "| " << code(s.name) << " | " << to_string(s.kind) << " | "
        << (s.default_value.empty() ? "" : code(s.default_value)) << " | " << range_of(s) << " | "
        << s.about << " |\n";
    blocks.push_back(b.str());
  }
  if (!type.fields.empty()) {
    std::ostringstream b;
    b << "| reference | entries | binds | by convention |\n|---|---|---|---|\n";
    for (const FieldInfo& f : type.fields) {
      std::string convention = convention_of(f);
      b << "| " << code(f.name) << " | " << entries(f) << " | " << needs(f.kind) << " | "
        << (convention.empty() ? "none: the scene lists them" : convention) << " |\n";
    }
    blocks.push_back(b.str());
  }
  std::vector<std::string> public_ops, private_ops;
  // Splits the operations by who may call them. A scene name takes precedence over plain text:
  // with both flags set, `Open` is listed as `Open(scene name)`.
  for (const OperationInfo& op : type.operations)
    (op.is_public ? public_ops : private_ops)
        .push_back(code(op.name + (op.names_scene  ? "(scene name)"
                                   : op.takes_text ? "(text)"
                                                   : "")));
  auto join = [](const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
  };
  std::string ops;
  if (!public_ops.empty()) ops += "Operations: " + join(public_ops) + ".\n";
  if (!private_ops.empty())
    ops += "Reached only by its own delayed calls: " + join(private_ops) + ".\n";
  if (!ops.empty()) blocks.push_back(ops);
  // Keeps the heading from standing over nothing when the type has no per-frame work, settings,
  // references or operations.
  if (blocks.empty()) blocks.push_back("Nothing to set or call.\n");
  // Each block ends in a line break, so one more between blocks makes the blank line that
  // separates a Markdown table from the text around it.
  for (std::size_t i = 0; i < blocks.size(); ++i) out << (i ? "\n" : "") << blocks[i];
}

}  // namespace

// Also feeds the descriptions in the scene schema, so a change to the wording here shows in both
// outputs. A field without default names gives an empty string, which callers take to mean that it
// has no convention.
std::string convention_of(const FieldInfo& f) {
  if (f.shape == FieldInfo::Shape::Growable || f.default_names.empty()) return {};
  if (f.shape == FieldInfo::Shape::Single) return code(f.default_names.front());
  // Each name is its entry's key and a suffix; list the suffixes in order of first use.
  std::vector<std::string> patterns;
  // With keys T01 and T02, the names T01_Card and T02_Card both become KEY_Card, which is listed
  // once. A name that doesn't start with its own key, or that has no key at its index, is kept
  // whole.
  for (std::size_t i = 0; i < f.default_names.size(); ++i) {
    const std::string& name = f.default_names[i];
    const std::string key = i < f.keys.size() ? f.keys[i] : std::string();
    std::string pattern =
        !key.empty() && name.starts_with(key) ? "KEY" + name.substr(key.size()) : name;
    if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
      patterns.push_back(pattern);
  }
  std::string out;
  // Two patterns read "A or B" and three read "A, B or C": the last separator is " or ", the
  // earlier ones commas.
  for (std::size_t i = 0; i < patterns.size(); ++i)
    out += (i == 0 ? "" : i + 1 == patterns.size() ? " or " : ", ") + code(patterns[i]);
  return out;
}

// Builds the whole page in memory and returns it. The text depends only on the two arguments and
// the static table of UI properties, which is what lets a test compare it with the stored page.
std::string component_reference(const TypeRegistry& types, const Rosters& rosters) {
  std::ostringstream out;
  out << "# Components and UI properties\n\n"
         "Everything a scene file can name: the UI properties of an object, every component type\n"
         "with its settings, references and operations, and the rosters `repeat:` goes over.\n"
         "Made by `toydeck reference` from the types the app registers (a test checks that this\n"
         "page is current: after changing a type, run `toydeck reference -o docs/components.md`).\n"
         "How to write each of them: [scene-format.md](scene-format.md).\n";

  out << "\n## UI properties (`ui:`)\n\n| key | takes | default | what it does |\n"
         "|---|---|---|---|\n";
  for (const UiProperty& p : ui_properties)
    out << "| " << code(p.name) << " | " << to_string(p.kind) << " | " << p.default_value << " | "
        << p.about << " |\n";

  out << "\n## Component types\n\n"
         "A reference binds the object a path names (or that object's component, where it needs\n"
         "one). Not given, it binds by convention: the object of that name anywhere in the scene;\n"
         "`KEY` stands for the entry's key (`KEY_Card` is `T01.01_Card` for entry T01.01).\n"
         "Operations are what buttons and animation events call: `Object/Path: Type.Operation`.\n";
  // The sections keep the order in which the registry returns its types.
  for (const ComponentType* type : types.all()) type_section(out, *type);

  out << "\n## Rosters (`repeat:`)\n\n| table | rows | columns (placeholders) |\n|---|---|---|\n";
  // Rosters is an ordered map, so the tables come out sorted by name on every run.
  for (const auto& [name, table] : rosters) {
    std::string columns;
    for (const std::string& c : table.columns) columns += (columns.empty() ? "" : ", ") + code(c);
    out << "| " << code(name) << " | " << table.rows.size() << " | " << columns << " |\n";
  }
  return out.str();
}

}  // namespace toydeck::app

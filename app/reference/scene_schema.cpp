// SPDX-License-Identifier: MIT
#include "app/reference/scene_schema.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui.h"
#include "engine/ui_limits.h"
#include "engine/ui_properties.h"

namespace toydeck::app {

namespace {

using nlohmann::json;

// Points to an entry under the schema's `definitions`. The name must be one that scene_schema()
// puts there, or the reference leads nowhere.
json ref(std::string_view name) {
  return {{"$ref", "#/definitions/" + std::string(name)}};
}
// Starting from an explicit array keeps the library from reading the options as the key and value
// pairs of an object.
json any_of(std::initializer_list<json> options) {
  json list = json::array();
  for (const json& o : options) list.push_back(o);
  return {{"anyOf", list}};
}
// A mapping that takes only the listed keys, so a misspelt one is reported. `additionalProperties`
// sees only the `properties` beside it, so every allowed key has to be passed in here; none of
// them is required until the caller adds `required`.
json closed(json properties) {
  return {
      {"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}
json described(json schema, std::string_view about) {
  schema["description"] = about;
  return schema;
}

// A number within the loader's range for `key` (engine/ui_limits.h), or quoted arithmetic and
// placeholders, which only loading can work out.
json bounded_number(std::string_view key) {
  // Stays null when the table has no range for the key; the number then has no bounds and may have
  // a fraction.
  const ValueRange* range = nullptr;
  for (const ValueRange& r : kValueRanges)
    if (r.key == key) range = &r;
  json plain = {{"type", range && range->whole ? "integer" : "number"}};
  if (range) {
    // With a minimum of 0, `above_min` refuses 0 itself but takes 0.1. The maximum is inclusive in
    // both cases.
    plain[range->above_min ? "exclusiveMinimum" : "minimum"] = range->min;
    plain["maximum"] = range->max;
  }
  // The bounds hold for plain numbers only. The text "2*(3+1)" passes on its characters alone, and
  // its result isn't compared with the range.
  return any_of(
      {plain, {{"type", "string"}, {"pattern", "^[-+*/%() .0-9eE]+$"}}, ref("placeholder")});
}

// A vector is written as a list or as a mapping of axes, with the same bounds on each axis. With
// `most_items` 3 a list may still have two entries, and the mapping may leave out `z`.
json bounded_vector(std::string_view key, int most_items) {
  const json n = bounded_number(key);
  json axes = {{"x", n}, {"y", n}};
  if (most_items == 3) axes["z"] = n;
  return any_of(
      {{{"type", "array"}, {"items", n}, {"minItems", 2}, {"maxItems", most_items}}, closed(axes)});
}

// Value shapes every scene uses. Inside templates any value may be a placeholder, so each
// accepts a text holding one; numbers may be quoted arithmetic.
json value_definitions() {
  json d;
  // The pattern has no anchors, so a placeholder may stand anywhere in the text: "{key}_Card"
  // passes as well as "{key}".
  d["placeholder"] = {{"type", "string"}, {"pattern", "\\{[A-Za-z_][A-Za-z0-9_]*\\}"}};
  d["number"] = any_of({{{"type", "number"}},
                        {{"type", "string"}, {"pattern", "^[-+*/%() .0-9eE]+$"}},
                        ref("placeholder")});
  // Quoted words count as flags in three spellings each: "yes", "Yes" and "YES" pass, "yEs" does
  // not.
  d["flag"] = any_of(
      {{{"type", "boolean"}},
       {{"type", "string"},
        {"pattern", "^([Tt]rue|TRUE|[Ff]alse|FALSE|[Yy]es|YES|[Nn]o|NO|[Oo]n|ON|[Oo]ff|OFF)$"}},
       ref("placeholder")});
  // Numbers and booleans are taken as text too, so a label such as 12 needs no quotes. A list, a
  // mapping or null is refused.
  d["text"] = {{"type", json::array({"string", "number", "boolean"})}};
  // Six or eight hex digits with an optional `#`: "#FF8800" and "FF8800" pass, the short form
  // "#F80" does not.
  d["color"] = any_of({{{"type", "string"}, {"pattern", "^#?([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
                       ref("placeholder")});
  d["vec2"] =
      any_of({{{"type", "array"}, {"items", ref("number")}, {"minItems", 2}, {"maxItems", 2}},
              closed({{"x", ref("number")}, {"y", ref("number")}})});
  d["vec3"] =
      any_of({{{"type", "array"}, {"items", ref("number")}, {"minItems", 2}, {"maxItems", 3}},
              closed({{"x", ref("number")}, {"y", ref("number")}, {"z", ref("number")}})});
  json rect = json::object();
  // Keys that begin with "offset" get the loader's range for their full name, such as `ui.rect.`
  // and the key; the rest are plain pairs of numbers.
  for (std::string_view key : rect_keys)
    rect[std::string(key)] =
        key.starts_with("offset") ? bounded_vector("ui.rect." + std::string(key), 2) : ref("vec2");
  d["rect"] = closed(rect);
  // The text form needs something before the colon and something after it: "Deck: SetActive(true)"
  // passes, "Deck:" alone does not. The mapping form needs at least one entry, each with a text
  // value.
  d["action"] = any_of(
      {described({{"type", "string"}, {"pattern", "^[^:]+:\\s*\\S"}},
                 "\"Object/Path: Component.Operation\", \"…: Component.Operation(argument)\" or "
                 "\"Object/Path: SetActive(true|false)\""),
       {{"type", "object"}, {"minProperties", 1}, {"additionalProperties", {{"type", "string"}}}}});
  d["actions"] =
      any_of({ref("action"), {{"type", "array"}, {"items", ref("action")}}, {{"type", "null"}}});
  d["path"] = described({{"type", "string"}},
                        "an object's path from the scene root, or a name unique in the scene");
  // Null is allowed, so a list of references can leave an entry unbound and keep the places of the
  // others.
  d["reference"] = any_of({ref("path"), {{"type", "null"}}});
  return d;
}

// Builds the `ui` mapping from the same property table as the reference page, so a property added
// there appears in both. A new kind needs its own case here, or its property gets an empty value
// shape.
json ui_definition() {
  json props = json::object();
  for (const UiProperty& p : ui_properties) {
    json v;
    switch (p.kind) {
      case UiProperty::Kind::Rect:
        v = ref("rect");
        break;
      case UiProperty::Kind::Color:
        v = ref("color");
        break;
      case UiProperty::Kind::Number:
        v = bounded_number("ui." + std::string(p.name));
        break;
      case UiProperty::Kind::Text:
        v = ref("text");
        break;
      case UiProperty::Kind::Flag:
        v = ref("flag");
        break;
      case UiProperty::Kind::Picture:
        v = {{"type", "string"}};
        break;
      case UiProperty::Kind::Actions:
        v = ref("actions");
        break;
      case UiProperty::Kind::Grid: {  // {columns, rows} or {paged: true}
        json grid = closed({{"columns", bounded_number("ui.arrange.columns")},
                            {"rows", bounded_number("ui.arrange.rows")}});
        // Both forms are closed and have all their keys required, so a grid with only `columns`,
        // or one that mixes `columns` and `paged`, matches neither.
        grid["required"] = {"columns", "rows"};
        json paged = closed({{"paged", ref("flag")}});
        paged["required"] = {"paged"};
        v = any_of({grid, paged});
        break;
      }
      case UiProperty::Kind::Key: {
        json names = json::array();
        for (std::string_view k : kButtonKeys) names.push_back(std::string(k));
        v = {{"enum", names}};
        break;
      }
      case UiProperty::Kind::Search:
        // `elsewhere` may be left out, but once given it needs all three of its keys.
        json elsewhere =
            closed({{"roster", ref("text")}, {"device", ref("text")}, {"scene", ref("text")}});
        elsewhere["required"] = {"roster", "device", "scene"};
        v = closed({{"roster", ref("text")}, {"button", ref("text")}, {"elsewhere", elsewhere}});
        v["required"] = {"roster", "button"};
        break;
    }
    // The `allOf` wrapper holds a possible `$ref` apart from the description, because draft-07
    // ignores keywords that stand beside a `$ref`.
    props[std::string(p.name)] = described(
        {{"allOf", json::array({v})}},
        std::string(p.about) +
            (p.default_value.empty() ? "" : " (default: " + std::string(p.default_value) + ")"));
  }
  return closed(props);
}

void animation_definitions(json& d) {
  // Each key is a list of exactly two entries, each a number or a flag, so [0.5, 1] and [0.5,
  // true] both pass.
  d["track"] = closed(
      {{"target", ref("path")},
       {"property",
        any_of({{{"enum", {"position_x", "position_y", "scale_x", "scale_y", "alpha", "active"}}},
                ref("placeholder")})},
       {"keys",
        {{"type", "array"},
         {"minItems", 1},
         {"items",
          {{"type", "array"},
           {"minItems", 2},
           {"maxItems", 2},
           {"items", any_of({ref("number"), ref("flag")})}}}}}});
  // `target` is not required, so a track without one is valid.
  d["track"]["required"] = {"property", "keys"};
  d["event"] = closed({{"time", ref("number")}, {"actions", ref("actions")}});
  d["event"]["required"] = {"time", "actions"};
}

// The default value appears only in the description; the schema itself doesn't supply or check it.
json setting_schema(const SettingInfo& s) {
  json v;
  switch (s.kind) {
    case SettingInfo::Kind::Number: {
      json plain = {{"type", "number"}};
      if (s.min) plain["minimum"] = *s.min;
      if (s.max) plain["maximum"] = *s.max;
      // A minimum and maximum apply to a plain number only; any text passes, so that quoted
      // arithmetic or a placeholder isn't refused.
      v = any_of({plain, {{"type", "string"}}});
      break;
    }
    case SettingInfo::Kind::Flag:
      v = ref("flag");
      break;
    case SettingInfo::Kind::Text:
      v = ref("text");
      break;
    case SettingInfo::Kind::ClipPath:
      v = {{"type", "string"}};
      break;
    case SettingInfo::Kind::Tracks:
      // Null is accepted beside a list, so the key may be written with nothing after it.
      v = {{"type", json::array({"array", "null"})}, {"items", ref("track")}};
      break;
    case SettingInfo::Kind::Events:
      v = {{"type", json::array({"array", "null"})}, {"items", ref("event")}};
      break;
  }
  return described(
      v, s.about + (s.default_value.empty() ? "" : " (default: " + s.default_value + ")"));
}

// The shape decides the form: one reference, a list of any length, or a fixed list. Only the fixed
// one can also be written as a mapping.
json field_schema(const FieldInfo& f) {
  std::string convention = convention_of(f);
  std::string about =
      std::string(to_string(f.kind)) + (convention.empty() ? "" : "; by convention " + convention);
  json entry_list = {{"type", "array"}, {"items", ref("reference")}};
  switch (f.shape) {
    case FieldInfo::Shape::Single:
      return described(ref("reference"), about);
    case FieldInfo::Shape::Growable:
      return described(any_of({entry_list, {{"type", "null"}}}), about);
    case FieldInfo::Shape::Fixed:
      break;
  }
  // Both limits equal the count, so a list for 3 entries needs exactly 3 items, with null for
  // those left unbound.
  entry_list["minItems"] = entry_list["maxItems"] = f.count;
  // The mapping may name just some of the entries, but each name must be one of the field's keys
  // or hold a placeholder.
  json keyed = {{"type", "object"},
                {"additionalProperties", ref("reference")},
                {"propertyNames", any_of({{{"enum", f.keys}}, ref("placeholder")})}};
  return described(any_of({entry_list, keyed, {{"type", "null"}}}), about);
}

// A component is either a bare type name or a mapping with a `type`. One if/then rule per
// registered type brings in that type's own settings and references.
json component_definition(const TypeRegistry& types) {
  json names = json::array();
  json rules = json::array();
  for (const ComponentType* t : types.all()) {
    names.push_back(t->name);
    // `type` must be listed among the properties because the closed mapping below would otherwise
    // refuse the very key that selected it.
    json props = {{"type", {{"const", t->name}}}};
    for (const SettingInfo& s : t->settings) props[s.name] = setting_schema(s);
    for (const FieldInfo& f : t->fields) props[f.name] = field_schema(f);
    // Where the `if` doesn't match, the rule passes without a check, so a mapping is held only to
    // the rule of its own type.
    rules.push_back(
        {{"if", {{"properties", {{"type", {{"const", t->name}}}}}}}, {"then", closed(props)}});
  }
  // A template may pick the type by a placeholder; its settings are checked once expanded.
  json type_name = any_of({{{"enum", names}}, ref("placeholder")});
  json mapping = {{"type", "object"},
                  {"required", {"type"}},
                  {"properties", {{"type", type_name}}},
                  {"allOf", rules}};
  return any_of({type_name, mapping});
}

// The definitions refer to each other by name: an object's children are items, and an item may
// again be an object. This lets the schema cover nesting of any depth.
void template_definitions(json& d, const Rosters& rosters) {
  json object = closed(
      {{"name", ref("text")},
       {"active", ref("flag")},
       {"transform", closed({{"position", bounded_vector("transform.position", 3)},
                             {"scale", bounded_vector("transform.scale", 3)}})},
       {"ui", ref("ui")},
       {"components", {{"type", json::array({"array", "null"})}, {"items", ref("component")}}},
       {"children", ref("items")}});
  // Only the name is needed; an object may leave out its transform, `ui`, components and children.
  object["required"] = {"name"};
  d["object"] = object;

  json scalar_map = {{"type", "object"}, {"additionalProperties", ref("text")}};
  json use = closed({{"use", described({{"type", "string"}}, "the template's name")},
                     {"with", described(scalar_map, "placeholders of this instance")}});
  use["required"] = {"use"};
  d["use"] = use;

  // The table names become an enum, so `repeat` with an unknown roster is reported. Rows written
  // in place are the alternative.
  json tables = json::array();
  std::set<std::string> columns;
  for (const auto& [name, table] : rosters) {
    tables.push_back(name);
    columns.insert(table.columns.begin(), table.columns.end());
  }
  json column_name = {{"type", "string"}};
  json rows = described({{"type", "array"}, {"items", scalar_map}},
                        "rows written here: a mapping of placeholder names to values each");
  json repeat = closed(
      {{"repeat", any_of({described({{"enum", tables}}, "a roster table"), rows})},
       {"where", described({{"type", "object"},
                            {"additionalProperties",
                             any_of({ref("text"), {{"type", "array"}, {"items", ref("text")}}})}},
                           "keeps the rows whose named columns match")},
       {"by", any_of({column_name, {{"type", "array"}, {"items", column_name}}})},
       {"template", described({{"type", "string"}}, "the template made for each row")},
       {"object", ref("item")}});
  repeat["required"] = {"repeat"};
  // Exactly one of the two must be present: with both given, two branches match and `oneOf` fails,
  // and with neither given none does.
  repeat["oneOf"] = {{{"required", {"template"}}}, {{"required", {"object"}}}};
  d["repeat"] = repeat;

  // An item of an object list: a repeat, a use, or an object written out.
  d["item"] = {
      {"if", {{"required", {"repeat"}}}},
      {"then", ref("repeat")},
      {"else", {{"if", {{"required", {"use"}}}}, {"then", ref("use")}, {"else", ref("object")}}}};
  // Null stands for an empty list, so `children` or `objects` may be written with nothing after
  // it.
  d["items"] = {{"type", json::array({"array", "null"})}, {"items", ref("item")}};
}

}  // namespace

// Gathers the definitions and wraps them in the schema of a whole file. References are resolved by
// name, so the order of these calls doesn't matter, but each of them must run, as the others'
// references rely on its entries.
std::string scene_schema(const TypeRegistry& types, const Rosters& rosters) {
  json d = value_definitions();
  d["ui"] = ui_definition();
  animation_definitions(d);
  d["component"] = component_definition(types);
  template_definitions(d, rosters);
  json schema = {{"$schema", "http://json-schema.org/draft-07/schema#"},
                 {"$id", "toydeck-scene.schema.json"},
                 {"title", "toydeck scene file"},
                 {"description", "A scene: its objects in order and the templates they use."},
                 {"type", "object"},
                 {"properties",
                  {{"templates", described({{"type", json::array({"object", "null"})},
                                            {"additionalProperties", ref("item")}},
                                           "templates by name, each an object with placeholders")},
                   {"objects", ref("items")}}},
                 {"required", {"objects"}},
                 {"additionalProperties", false},
                 {"definitions", d}};
  // Indents by one space and ends in a line break. The library keeps object keys sorted, so the
  // text doesn't depend on the order in which they were added.
  return schema.dump(1) + "\n";
}

}  // namespace toydeck::app

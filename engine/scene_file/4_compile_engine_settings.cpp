// SPDX-License-Identifier: MIT
// The settings of the engine's own components: SoundSource (clip, volume, loop), Slider (min,
// max, value) and AnimationPlayer (length, loop, speed, play_on_start, tracks, events).
#include <algorithm>
#include <array>
#include <cstdint>
#include <typeindex>

#include "engine/scene_file/3_read_objects.h"
#include "engine/scene_file/4_compile_private.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

namespace {

// Reads the settings of the three component types that the engine treats specially, and holds the
// check of asset paths that pictures use too. engine_settings() picks the reader by C++ type; each
// reader starts from default settings and replaces a value only when it was read and accepted, so
// one mistake does not lose the rest. An animation collects its tracks and events first, then
// sorts the events and compares them with its length. Events go through the same action() as
// buttons, so every component must already be in the plan.
struct PropertyName {
  std::string_view name;
  TrackProperty property;
};

// The size is written by hand and must match the rows: a larger one would add entries with an
// empty name, which track() would search and suggest as well.
constexpr std::array<PropertyName, 6> track_properties{{
    {"position_x", TrackProperty::PositionX},
    {"position_y", TrackProperty::PositionY},
    {"scale_x", TrackProperty::ScaleX},
    {"scale_y", TrackProperty::ScaleY},
    {"alpha", TrackProperty::Alpha},
    {"active", TrackProperty::Active},
}};

// Within the range the type's setting declares: the one its schema says too.
bool within(const ComponentType& type, std::string_view setting, double v) {
  const SettingInfo* s = type.setting(setting);
  // Both bounds are themselves allowed. A missing bound, or a setting the type does not declare,
  // limits nothing.
  return s == nullptr || ((!s->min || v >= *s->min) && (!s->max || v <= *s->max));
}

std::string seconds(double s) {
  std::string t = std::to_string(s);
  // Cuts the six decimals of std::to_string: 1.250000 gives "1.25 s", and 3.000000 gives "3 s".
  t.erase(t.find_last_not_of('0') + 1);
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t + " s";
}

}  // namespace

// True when the component is one of the engine's own; its settings are then read here.
bool Compiler::engine_settings(PlannedComponent& pc, const Node* fields, const std::string& path) {
  std::type_index type = pc.type->cpp_type;
  bool sound = type == typeid(SoundSource), slider_type = type == typeid(Slider),
       anim = type == typeid(AnimationPlayer);
  if (!sound && !slider_type && !anim) return false;
  ValueReader r(problems_, path);
  // Stands in for a component written without a mapping: no key is found in it, so the defaults
  // remain.
  static const Node none{Node::Kind::Map, {}, {}, {}, {}};
  const Node& n = fields ? *fields : none;
  if (sound) {
    if (r.mapping(n, "SoundSource", {"type", "clip", "volume", "loop"}))
      pc.settings = this->sound(pc, n, r);
  } else if (slider_type) {
    if (r.mapping(n, "Slider", {"type", "min", "max", "value"})) pc.settings = slider(n, r);
  } else if (r.mapping(n, "AnimationPlayer",
                       {"type", "length", "loop", "speed", "play_on_start", "tracks", "events"})) {
    pc.settings = animation(pc, n, r);
  }
  // Also true after errors, so that the caller does not go through the same keys again as fields.
  return true;
}

SoundSourceSettings Compiler::sound(const PlannedComponent& pc, const Node& n, ValueReader& r) {
  SoundSourceSettings s;
  if (const Node* clip = n.find("clip")) {
    asset(*clip, folders_.clips, "SoundSource.clip", r, s.clip, AssetKind::Clip);
    // Recorded whether or not asset() accepted the clip, so the place is known for a refused one
    // too.
    if (ComponentPlaces* at = places_of(pc)) at->clip = clip->at;
  }
  if (const Node* volume = n.find("volume"))
    if (auto v = r.number(*volume, "SoundSource.volume")) {
      if (!within(*pc.type, "volume", *v))
        r.error(volume->at, "SoundSource.volume: a volume is not negative");
      else
        s.volume = static_cast<float>(*v);
    }
  if (const Node* loop = n.find("loop"))
    if (auto v = r.flag(*loop, "SoundSource.loop")) s.loop = *v;
  return s;
}

SliderSettings Compiler::slider(const Node& n, ValueReader& r) {
  SliderSettings s;
  // Pairs each key with the member it fills, so the three share one reading step; a key that is
  // absent or not a number leaves the default.
  for (auto [key, member] :
       {std::pair{"min", &SliderSettings::min}, std::pair{"max", &SliderSettings::max},
        std::pair{"value", &SliderSettings::value}})
    if (const Node* v = n.find(key))
      if (auto x = r.number(*v, std::string("Slider.") + key)) s.*member = static_cast<float>(*x);
  return s;
}

AnimationSettings Compiler::animation(const PlannedComponent& pc, const Node& n, ValueReader& r) {
  AnimationSettings a;
  std::vector<Position> event_at;
  if (const Node* length = n.find("length"))
    if (auto v = r.number(*length, "AnimationPlayer.length")) {
      // The limit comes from the type's declared setting but the message from
      // min_animation_length, so the two must be kept in step; the same goes for speed and
      // max_animation_speed below.
      if (!within(*pc.type, "length", *v))
        r.error(length->at, "AnimationPlayer.length: an animation lasts " +
                                seconds(min_animation_length) + " at least");
      else
        a.length = *v;
    }
  if (const Node* loop = n.find("loop"))
    if (auto v = r.flag(*loop, "AnimationPlayer.loop")) a.loop = *v;
  if (const Node* speed = n.find("speed"))
    if (auto v = r.number(*speed, "AnimationPlayer.speed")) {
      if (!within(*pc.type, "speed", *v))
        r.error(speed->at, "AnimationPlayer.speed: a speed is from 0 to " +
                               std::to_string(static_cast<int>(max_animation_speed)));
      else
        a.speed = static_cast<float>(*v);
    }
  if (const Node* start = n.find("play_on_start"))
    if (auto v = r.flag(*start, "AnimationPlayer.play_on_start")) a.play_on_start = *v;
  for (std::string_view list : {"tracks", "events"}) {
    const Node* items = n.find(list);
    // A list key with nothing after it counts as absent, not as a mistake.
    if (!items || items->is_null()) continue;
    if (!items->is_sequence()) {
      r.error(items->at, "AnimationPlayer." + std::string(list) + ": expected a list");
      continue;
    }
    for (const Node& item : items->items) {
      if (list == "tracks")
        track(pc, item, r, a);
      else
        event(item, r, a, event_at);
    }
  }
  auto by_time = [](const PlannedEvent& x, const PlannedEvent& y) { return x.time < y.time; };
  ComponentPlaces* kept = places_of(pc);
  // Without kept places there is nothing to carry along, so the events are sorted directly.
  // event_at is not used here, as event() fills it only when places are kept.
  if (!kept) {
    std::stable_sort(a.events.begin(), a.events.end(), by_time);
    // The events are in time order, so the first one past the end stands for all later ones and a
    // single warning is enough. With length 2 and events at 1, 2, 2.5 and 3, only 2.5 is named;
    // the one at exactly 2 is not late.
    for (const PlannedEvent& e : a.events)
      if (e.time > a.length) {
        r.warning(pc.at, "AnimationPlayer: an event at " + seconds(e.time) +
                             " comes after the end of the animation (" + seconds(a.length) +
                             ") and never runs");
        break;
      }
    return a;
  }
  // By time, in file order at equal times; each event's place goes with it.
  std::vector<std::size_t> order(a.events.size());
  // Indexes are sorted instead of events, so that one order can be applied to both lists: times 3,
  // 1, 1 give the order 1, 2, 0.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return a.events[x].time < a.events[y].time;
  });
  std::vector<PlannedEvent> events;
  std::vector<Position> places;
  events.reserve(order.size());
  places.reserve(order.size());
  const Position& object_at = plan_.objects[pc.object].at;
  for (std::size_t i : order) {
    // Moving is possible only now that the sort is over, since its comparison reads a.events.
    events.push_back(std::move(a.events[i]));
    Position at = event_at[i];
    if (at.use_line == 0) {  // template text: the place of the use that made the object
      at.use_line = object_at.use_line;
      at.use_column = object_at.use_column;
    }
    places.push_back(at);
  }
  a.events = std::move(events);
  // Copied, not moved, because the warning below still reads `places`.
  kept->events = places;
  for (std::size_t i = 0; i < a.events.size(); ++i)
    if (const PlannedEvent& e = a.events[i]; e.time > a.length) {
      r.warning(places[i], "AnimationPlayer: an event at " + seconds(e.time) +
                               " comes after the end of the animation (" + seconds(a.length) +
                               ") and never runs");
      break;
    }
  return a;
}

// Builds the track apart and adds it to `out` on the last line, so any early return drops the
// whole track and no half-read one reaches the plan.
void Compiler::track(const PlannedComponent& pc, const Node& n, ValueReader& r,
                     AnimationSettings& out) {
  if (!r.mapping(n, "track", {"target", "property", "keys"})) return;
  PlannedTrack t;
  t.object = pc.object;  // an animation moves its own object unless told otherwise
  if (const Node* target = n.find("target")) {
    std::optional<std::string> text = r.text(*target, "track.target");
    if (!text) return;
    ObjectLookup::Found found = lookup_->resolve(*text);
    if (!found.object)
      return r.error(target->at,
                     "track.target: \"" + *text + "\" names no object: " + lookup_->explain(*text));
    t.object = *found.object;
  }
  const Node* property = n.find("property");
  if (!property) return r.error(n.at, "a track needs a property");
  std::optional<std::string> name = r.text(*property, "track.property");
  if (!name) return;
  auto p = std::find_if(track_properties.begin(), track_properties.end(),
                        [&](const PropertyName& p) { return p.name == *name; });
  if (p == track_properties.end()) {
    std::vector<std::string> names;
    for (const PropertyName& known : track_properties) names.emplace_back(known.name);
    return r.error(property->at,
                   "track.property: no property \"" + *name + "\"" + expected_one_of(*name, names));
  }
  t.property = p->property;
  const Node* keys = n.find("keys");
  // An empty list is refused as well, so every track in the plan has at least one key. The error
  // points at the list, or at the track when there is none.
  if (!keys || !keys->is_sequence() || keys->items.empty())
    return r.error(keys ? keys->at : n.at, "track.keys: expected a list of [time, value] pairs");
  for (const Node& key : keys->items) {
    if (!key.is_sequence() || key.items.size() != 2)
      return r.error(key.at, "track.keys: each key is a [time, value] pair");
    std::optional<double> time = r.number(key.items[0], "track key time");
    std::optional<double> value;
    // An `active` key may be written as a flag, stored as 1 or 0: [0.5, true] becomes the value 1
    // at 0.5. Text that is not a flag is then read as a number, like the values of the other
    // properties.
    if (t.property == TrackProperty::Active && key.items[1].is_scalar()) {
      if (auto f = parse_flag(key.items[1].text)) value = *f ? 1.0 : 0.0;
    }
    if (!value) value = r.number(key.items[1], "track key value");
    if (!time || !value) return;
    if (*time < 0) return r.error(key.at, "track.keys: a key's time is not negative");
    t.keys.push_back({*time, static_cast<float>(*value)});
  }
  // Keys may be written in any order; those with equal times stay in file order.
  std::stable_sort(t.keys.begin(), t.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  out.tracks.push_back(std::move(t));
}

// Makes one planned event per action, all with the same time: an event at 0.5 with three actions
// gives three entries, which the stable sort in animation() keeps in their written order.
void Compiler::event(const Node& n, ValueReader& r, AnimationSettings& out,
                     std::vector<Position>& places) {
  if (!r.mapping(n, "event", {"time", "actions"})) return;
  const Node* time_node = n.find("time");
  const Node* actions = n.find("actions");
  if (!time_node || !actions) return r.error(n.at, "an event needs a time and actions");
  std::optional<double> time = r.number(*time_node, "event.time");
  if (!time) return;
  if (*time < 0) return r.error(time_node->at, "event.time: an event's time is not negative");
  std::optional<std::vector<const Node*>> list = r.one_or_many(*actions, "event.actions");
  if (!list) return;
  std::vector<ActionDecl> decls;
  for (const Node* a : *list) read_actions(*a, r, decls);
  // An action that fails is left out and the others stay. Its place is left out too, because
  // animation() pairs places[i] with events[i].
  for (const ActionDecl& decl : decls)
    if (auto planned = action(decl, std::string(r.path()))) {
      out.events.push_back({*time, *planned});
      if (places_) places.push_back(decl.at);
    }
}

void Compiler::asset(const Node& n, const std::vector<std::filesystem::path>& folders,
                     std::string_view what, ValueReader& r, std::string& out, AssetKind kind) {
  std::optional<std::string> text = r.text(n, what);
  if (!text) return;
  // The folder list's address keeps the same text apart for pictures and clips. It works as a key
  // only while both lists stay alive and unmoved for the whole run, as run()'s image list and the
  // clip folders do.
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&folders)) + ":" + *text;
  auto [look, fresh] = assets_.try_emplace(std::move(key));
  // The disk is looked at for the first use only; later uses take the stored answer, but a refusal
  // is still reported at each place that names the file.
  if (fresh) {
    std::optional<std::filesystem::path> normal = inside_folder(*text, look->second.why);
    // An empty folder list skips the existence check, while inside_folder() above has still judged
    // the path.
    if (normal && !folders.empty())
      look->second.why = kind == AssetKind::Clip ? missing_clip(folders, *normal, &folder_looks_)
                                                 : missing_file(folders, *normal, &folder_looks_);
    if (normal && look->second.why.empty()) look->second.normal = normal->generic_string();
    // Only a path that passed inside_folder() but was then refused gets the search for a name
    // differing in case.
    if (normal && !look->second.why.empty())
      if (std::string other = same_but_case(folders, *normal); !other.empty())
        look->second.why +=
            " (did you mean \"" + other + "\"? the names differ in case, and case counts)";
  }
  if (!look->second.why.empty()) {
    out.clear();  // a refused file is no file, in a plan that is only looked at
    return r.error(n.at, std::string(what) + ": \"" + *text + "\": " + look->second.why);
  }
  // The plan gets the normalised path, not the text as written.
  out = look->second.normal;
}

}  // namespace toydeck::scene_file

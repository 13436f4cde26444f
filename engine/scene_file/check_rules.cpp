// SPDX-License-Identifier: MIT
#include "engine/scene_file/check_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/audio/clip_folders.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

namespace {

Problem finding(const CheckContext& c, Severity severity, Position at, const std::string& path,
                std::string message) {
  return {severity, c.plan.file, at.line, at.column, path, std::move(message), at.use_line};
}

// Stream formatting drops trailing zeros, so 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string number(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Actions of the scene with where they stand: each at its own place when the places were kept,
// else buttons at their object and events at their player.
template <class Visit>
void each_action(const CheckContext& c, Visit visit) {
  const ScenePlan& plan = c.plan;
  const ScenePlaces* places = c.places;
  auto at = [](const std::vector<Position>* list, std::size_t i, Position otherwise) {
    return list && i < list->size() && (*list)[i].line > 0 ? (*list)[i] : otherwise;
  };
  for (std::size_t o = 0; o < plan.objects.size(); ++o) {
    const std::vector<Position>* own =
        places && o < places->objects.size() ? &places->objects[o].actions : nullptr;
    for (std::size_t i = 0; i < plan.objects[o].on_click.size(); ++i)
      visit(plan.objects[o].on_click[i], at(own, i, plan.objects[o].at), plan.objects[o].path);
  }
  for (std::size_t c_at = 0; c_at < plan.components.size(); ++c_at) {
    const PlannedComponent& pc = plan.components[c_at];
    const std::vector<Position>* own =
        places && c_at < places->components.size() ? &places->components[c_at].events : nullptr;
    if (auto* anim = std::get_if<AnimationSettings>(&pc.settings))
      for (std::size_t i = 0; i < anim->events.size(); ++i)
        visit(anim->events[i].action, at(own, i, pc.at), plan.objects[pc.object].path);
  }
}

// A rect on the layout, as the renderer places it: left, top, width, height.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  // The comparisons are strict, so boxes that merely touch do not overlap: x 0 to 10 and x 10 to
  // 20 are apart. An object lying exactly against the outside of its parent's edge is therefore
  // reported.
  bool overlaps(const Box& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

// Where each object lies on the 1080 x 1920 layout, as the renderer places it; `known` is false
// for children of arranged objects (they take cells) and what lies below them, and for objects
// scaled to nothing.
struct Layout {
  std::vector<Box> box;
  std::vector<bool> known;
  std::vector<Box> parent_box;
};

Layout lay_out(const ScenePlan& plan) {
  const std::size_t n = plan.objects.size();
  Layout l{std::vector<Box>(n), std::vector<bool>(n, false), std::vector<Box>(n)};
  std::vector<float> sx(n, 1), sy(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    const PlannedObject& o = plan.objects[i];
    Box parent{0, 0, 1080, 1920};
    float psx = 1, psy = 1;
    if (o.parent != no_parent) {
      const PlannedObject& p = plan.objects[o.parent];
      if (!l.known[o.parent] || p.ui.arrange.columns > 0) continue;
      parent = l.box[o.parent];
      psx = sx[o.parent];
      psy = sy[o.parent];
    }
    const float ox = std::fabs(o.scale.x), oy = std::fabs(o.scale.y);
    if (ox == 0 || oy == 0) continue;  // not drawn at all
    Box b = parent;
    if (o.ui.has_rect) {
      const RectLayout& r = o.ui.rect;
      const float left = parent.x + r.anchor_min.x * parent.w + r.offset_min.x * psx;
      const float top = parent.y + r.anchor_min.y * parent.h + r.offset_min.y * psy;
      const float right = parent.x + r.anchor_max.x * parent.w + r.offset_max.x * psx;
      const float bottom = parent.y + r.anchor_max.y * parent.h + r.offset_max.y * psy;
      b = {left, top, right - left, bottom - top};
    }
    b.x += o.position.x * psx;
    b.y += o.position.y * psy;
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    l.box[i] = {cx - b.w * ox / 2, cy - b.h * oy / 2, b.w * ox, b.h * oy};
    l.parent_box[i] = parent;
    sx[i] = psx * ox;
    sy[i] = psy * oy;
    l.known[i] = true;
  }
  return l;
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " or ") + n;
  return out;
}

std::string span(const Box& x) {
  return "x " + number(x.x) + "–" + number(x.x + x.w) + ", y " + number(x.y) + "–" +
         number(x.y + x.h);
}

// Shown when the scene starts: its own flag and every ancestor's set.
std::vector<bool> shown_at_start(const ScenePlan& plan) {
  std::vector<bool> shown(plan.objects.size());
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const PlannedObject& o = plan.objects[i];
    shown[i] = o.active && (o.parent == no_parent || shown[o.parent]);
  }
  return shown;
}

bool is_ancestor(const ScenePlan& plan, std::size_t ancestor, std::size_t of) {
  for (std::size_t at = plan.objects[of].parent; at != no_parent; at = plan.objects[at].parent)
    if (at == ancestor) return true;
  return false;
}

}  // namespace

std::size_t CheckContext::index_of(const std::string& path) const {
  for (std::size_t i = 0; i < plan.objects.size(); ++i)
    if (plan.objects[i].path == path) return i;
  return plan.objects.size();
}

// An operation that loads a scene by name names one of the scene list.
void check_scene_names(const CheckContext& c, std::vector<Problem>& findings) {
  std::vector<std::string> names;
  for (const SceneListEntry& e : c.list.scenes) names.push_back(e.name);
  each_action(c, [&](const PlannedAction& a, Position at, const std::string& path) {
    if (a.kind != Action::Kind::Call || !a.operation || !a.operation->names_scene) return;
    if (c.list.find(a.argument)) return;
    const std::string& type = c.plan.components[a.component].type->name;
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    findings.push_back(finding(c, Severity::Error, at, path,
                               type + "." + a.operation->name + "(" + a.argument +
                                   "): no scene named \"" + a.argument + "\" in the scene list" +
                                   hint_for(a.argument, names, "scenes: " + list)));
  });
}

std::vector<std::string> scenes_loaded_by(const CheckContext& c) {
  const ScenePlan& plan = c.plan;
  std::vector<std::string> names;
  each_action(c, [&](const PlannedAction& a, Position, const std::string&) {
    if (a.kind == Action::Kind::Call && a.operation && a.operation->names_scene)
      names.push_back(a.argument);
  });
  for (const PlannedObject& o : plan.objects)
    if (!o.ui.search_elsewhere_scene.empty()) names.push_back(o.ui.search_elsewhere_scene);
  return names;
}

// Anchors are fractions of the parent (0 to 1), and a rect's minimum is not past its maximum.
void check_rects(const CheckContext& c, std::vector<Problem>& findings) {
  for (std::size_t i = 0; i < c.plan.objects.size(); ++i) {
    const PlannedObject& o = c.plan.objects[i];
    if (!o.ui.has_rect) continue;
    const RectLayout& r = o.ui.rect;
    auto warn = [&](std::string message) {
      findings.push_back(finding(c, Severity::Warning, c.place(i, &UiPlaces::rect), o.path,
                                 "ui.rect: " + message));
    };
    for (auto [name, v] :
         {std::pair{"anchor_min", r.anchor_min}, std::pair{"anchor_max", r.anchor_max}})
      if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
        warn(std::string(name) + " [" + number(v.x) + ", " + number(v.y) +
             "] lies outside 0..1: anchors are fractions of the parent's rect (use offsets to "
             "go past its edges)");
    for (auto [axis, min, max, omin, omax] :
         {std::tuple{"x", r.anchor_min.x, r.anchor_max.x, r.offset_min.x, r.offset_max.x},
          std::tuple{"y", r.anchor_min.y, r.anchor_max.y, r.offset_min.y, r.offset_max.y}}) {
      if (min > max)
        warn(std::string("anchor_min.") + axis + " " + number(min) + " is past anchor_max." + axis +
             " " + number(max) + ": the rect's minimum exceeds its maximum");
      else if (min == max && omin > omax)
        warn(std::string("offset_min.") + axis + " " + number(omin) + " is past offset_max." +
             axis + " " + number(omax) +
             " with equal anchors: the rect's minimum exceeds its "
             "maximum");
    }
  }
}

// An object laid out wholly outside its parent's rect is never seen where it stands (its parent
// is where it is meant to be). Children of arranged objects take cells and are left out.
void check_outside_parent(const CheckContext& c, std::vector<Problem>& findings) {
  const Layout l = lay_out(c.plan);
  for (std::size_t i = 0; i < c.plan.objects.size(); ++i) {
    const Box& b = l.box[i];
    const Box& parent = l.parent_box[i];
    if (l.known[i] && b.w > 0 && b.h > 0 && parent.w > 0 && parent.h > 0 && !b.overlaps(parent))
      findings.push_back(finding(c, Severity::Warning, c.plan.objects[i].at, c.plan.objects[i].path,
                                 "lies entirely outside its parent's area (at " + span(b) +
                                     "; the parent covers " + span(parent) + ")"));
  }
}

// Two controls shown at once over the same spot: a tap there presses only the one drawn on top,
// so the other cannot be reached there. A panel that only takes taps (`button: []`) and the
// controls inside another control are meant to overlap and are left out.
void check_overlapping_controls(const CheckContext& c, std::vector<Problem>& findings) {
  const Layout l = lay_out(c.plan);
  const std::vector<bool> shown = shown_at_start(c.plan);
  std::vector<std::size_t> controls;
  for (std::size_t i = 0; i < c.plan.objects.size(); ++i) {
    const PlannedObject& o = c.plan.objects[i];
    if (o.ui.is_button && !o.on_click.empty() && shown[i] && l.known[i] && l.box[i].w > 0 &&
        l.box[i].h > 0)
      controls.push_back(i);
  }
  for (std::size_t a = 0; a < controls.size(); ++a)
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      const std::size_t first = controls[a], second = controls[b];
      if (!l.box[first].overlaps(l.box[second]) || is_ancestor(c.plan, first, second)) continue;
      const PlannedObject& o = c.plan.objects[second];
      findings.push_back(
          finding(c, Severity::Warning, o.at, o.path,
                  "overlaps the control " + c.plan.objects[first].path + " (at " +
                      span(l.box[second]) + " and " + span(l.box[first]) +
                      "): where they meet, a tap presses only the one drawn on top"));
    }
}

// A key presses its button while the button is on screen: `key:` does nothing on an object that
// is not a button, and two buttons on screen at once with one key leave it to scene order which
// one it presses. (Buttons that take turns on screen, one page's at a time, may share a key: the
// rule compares the buttons shown as the scene starts.)
void check_keys(const CheckContext& c, std::vector<Problem>& findings) {
  const std::vector<bool> shown = shown_at_start(c.plan);
  std::map<std::string, std::size_t> first_with;
  for (std::size_t i = 0; i < c.plan.objects.size(); ++i) {
    const PlannedObject& o = c.plan.objects[i];
    if (o.ui.key.empty()) continue;
    const Position key_at = c.place(i, &UiPlaces::key);
    if (!o.ui.is_button) {
      findings.push_back(finding(c, Severity::Warning, key_at, o.path,
                                 "ui.key: \"" + o.ui.key +
                                     "\" on an object that is not a button does nothing (give "
                                     "it a ui.button, or move the key to the button it means)"));
      continue;
    }
    if (!shown[i]) continue;
    auto [at, fresh] = first_with.emplace(o.ui.key, i);
    if (!fresh)
      findings.push_back(finding(c, Severity::Warning, key_at, o.path,
                                 "ui.key: \"" + o.ui.key + "\" is also the key of " +
                                     c.plan.objects[at->second].path +
                                     ": one key should press one button"));
  }
}

// A person must be able to leave every scene: a component that gives it the Back key (the app
// names them: options.way_back_types) or a button that loads another scene.
void check_way_back(const CheckContext& c, std::vector<Problem>& findings) {
  const std::vector<std::string>& back = c.options.way_back_types;
  if (back.empty()) return;
  for (const PlannedComponent& pc : c.plan.components)
    if (std::find(back.begin(), back.end(), pc.type->name) != back.end()) return;
  bool loads_a_scene = false;
  each_action(c, [&](const PlannedAction& a, Position, const std::string&) {
    loads_a_scene = loads_a_scene || (a.kind == Action::Kind::Call && a.operation &&
                                      a.operation->names_scene && a.argument != c.entry.name);
  });
  if (loads_a_scene || c.plan.objects.empty()) return;
  findings.push_back(finding(c, Severity::Warning, c.plan.objects.front().at,
                             c.plan.objects.front().path,
                             "the scene has no way back: nothing gives it the Back key (" +
                                 join(back) + ") and no button loads another scene"));
}

// A sound source that nothing plays is a clip loaded for nothing, or a binding that was meant
// for it and went elsewhere: no button or animation calls its Play and no component's reference
// holds it.
void check_sounds_played(const CheckContext& c, std::vector<Problem>& findings) {
  if (c.scene == nullptr) return;
  std::set<std::string> played;
  for (const PlannedObject& o : c.plan.objects) {
    const SceneObject* object = c.scene->find(o.path);
    if (object == nullptr) continue;
    for (const auto& component : object->components())
      for (const FieldInfo& field : component->type().fields)
        if (field.kind == RefKind::Sound && field.targets)
          for (const SceneObject* target : field.targets(*component))
            if (target != nullptr) played.insert(target->path());
  }
  each_action(c, [&](const PlannedAction& a, Position, const std::string&) {
    if (a.kind == Action::Kind::Call && c.plan.components[a.component].type->name == "SoundSource")
      played.insert(c.plan.objects[c.plan.components[a.component].object].path);
  });
  for (const PlannedComponent& pc : c.plan.components) {
    const std::string& path = c.plan.objects[pc.object].path;
    if (pc.type->name != "SoundSource" || played.count(path)) continue;
    auto* sound = std::get_if<SoundSourceSettings>(&pc.settings);
    findings.push_back(finding(
        c, Severity::Warning, pc.at, path,
        "SoundSource" + (sound && !sound->clip.empty() ? " \"" + sound->clip + "\"" : "") +
            " is never played: no button or animation calls its Play and no component refers "
            "to it"));
  }
}

// Every picture and clip is decoded, not only opened, when the checker is given the decoders.
void check_decoding(const CheckContext& c, std::vector<Problem>& findings) {
  if (!c.options.check_files) return;
  std::set<std::string> seen;
  if (c.options.decode_picture)
    for (std::size_t i = 0; i < c.plan.objects.size(); ++i) {
      const PlannedObject& o = c.plan.objects[i];
      if (o.ui.image.empty() || !seen.insert("p:" + o.ui.image).second) continue;
      if (std::string why = c.options.decode_picture(c.list.folder / o.ui.image); !why.empty())
        findings.push_back(finding(c, Severity::Error, c.place(i, &UiPlaces::image), o.path,
                                   "ui.image: \"" + o.ui.image + "\" is not a picture: " + why));
    }
  if (c.options.decode_clip) {
    const std::vector<std::filesystem::path> folders =
        audio::clip_folders(c.list.folder, c.options.clip_folder);
    for (std::size_t i = 0; i < c.plan.components.size(); ++i) {
      const PlannedComponent& pc = c.plan.components[i];
      auto* sound = std::get_if<SoundSourceSettings>(&pc.settings);
      if (!sound || sound->clip.empty() || !seen.insert("c:" + sound->clip).second) continue;
      const Position at =
          c.places && i < c.places->components.size() && c.places->components[i].clip.line > 0
              ? c.places->components[i].clip
              : pc.at;
      if (std::string why = c.options.decode_clip(audio::clip_file(folders, sound->clip));
          !why.empty())
        findings.push_back(
            finding(c, Severity::Error, at, c.plan.objects[pc.object].path,
                    "SoundSource.clip: \"" + sound->clip + "\" is not a clip: " + why));
    }
  }
}

const std::vector<CheckRule>& check_rules() {
  static const std::vector<CheckRule> rules{
      {"scene names", check_scene_names},
      {"rects", check_rects},
      {"outside the parent", check_outside_parent},
      {"pictures and clips decode", check_decoding},
      {"keys", check_keys},
      {"a way back", check_way_back},
      {"sounds played", check_sounds_played},
      {"overlapping controls", check_overlapping_controls},
  };
  return rules;
}

}  // namespace toydeck::scene_file

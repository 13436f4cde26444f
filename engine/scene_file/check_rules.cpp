// SPDX-License-Identifier: MIT
#include "engine/scene_file/check_rules.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/audio/clip_folders.h"
#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

namespace {

Problem finding(const CheckContext& c, Severity severity, Position at, const std::string& path,
                std::string message) {
  return {severity, c.plan.file, at.line, at.column, path, std::move(message), at.use_line};
}

std::string number(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Actions of the scene with where they stand: buttons at their object, events at their player.
template <class Visit>
void each_action(const ScenePlan& plan, Visit visit) {
  for (const PlannedObject& o : plan.objects)
    for (const PlannedAction& a : o.on_click) visit(a, o.at, o.path);
  for (const PlannedComponent& pc : plan.components)
    if (auto* anim = std::get_if<AnimationSettings>(&pc.settings))
      for (const PlannedEvent& e : anim->events)
        visit(e.action, pc.at, plan.objects[pc.object].path);
}

// A rect on the layout, as the renderer places it: left, top, width, height.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool overlaps(const Box& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

}  // namespace

// An operation that loads a scene by name names one of the scene list.
void check_scene_names(const CheckContext& c, std::vector<Problem>& findings) {
  std::vector<std::string> names;
  for (const SceneListEntry& e : c.list.scenes) names.push_back(e.name);
  each_action(c.plan, [&](const PlannedAction& a, Position at, const std::string& path) {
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

// Anchors are fractions of the parent (0 to 1), and a rect's minimum is not past its maximum.
void check_rects(const CheckContext& c, std::vector<Problem>& findings) {
  for (const PlannedObject& o : c.plan.objects) {
    if (!o.ui.has_rect) continue;
    const RectLayout& r = o.ui.rect;
    auto warn = [&](std::string message) {
      findings.push_back(finding(c, Severity::Warning, o.at, o.path, "ui.rect: " + message));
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
  const std::size_t n = c.plan.objects.size();
  std::vector<Box> box(n);
  std::vector<float> sx(n, 1), sy(n, 1);
  std::vector<bool> known(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const PlannedObject& o = c.plan.objects[i];
    Box parent{0, 0, 1080, 1920};
    float psx = 1, psy = 1;
    if (o.parent != no_parent) {
      const PlannedObject& p = c.plan.objects[o.parent];
      if (!known[o.parent] || p.ui.arrange.columns > 0) continue;
      parent = box[o.parent];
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
    b = {cx - b.w * ox / 2, cy - b.h * oy / 2, b.w * ox, b.h * oy};
    box[i] = b;
    sx[i] = psx * ox;
    sy[i] = psy * oy;
    known[i] = true;
    if (b.w > 0 && b.h > 0 && parent.w > 0 && parent.h > 0 && !b.overlaps(parent)) {
      auto span = [](const Box& x) {
        return "x " + number(x.x) + "–" + number(x.x + x.w) + ", y " + number(x.y) + "–" +
               number(x.y + x.h);
      };
      findings.push_back(finding(c, Severity::Warning, o.at, o.path,
                                 "lies entirely outside its parent's area (at " + span(b) +
                                     "; the parent covers " + span(parent) + ")"));
    }
  }
}

// Every picture and clip is decoded, not only opened, when the checker is given the decoders.
void check_decoding(const CheckContext& c, std::vector<Problem>& findings) {
  if (!c.options.check_files) return;
  std::set<std::string> seen;
  if (c.options.decode_picture)
    for (const PlannedObject& o : c.plan.objects) {
      if (o.ui.image.empty() || !seen.insert("p:" + o.ui.image).second) continue;
      if (std::string why = c.options.decode_picture(c.list.folder / o.ui.image); !why.empty())
        findings.push_back(finding(c, Severity::Error, o.at, o.path,
                                   "ui.image: \"" + o.ui.image + "\" is not a picture: " + why));
    }
  if (c.options.decode_clip) {
    const std::vector<std::filesystem::path> folders =
        audio::clip_folders(c.list.folder, c.options.clip_folder);
    for (const PlannedComponent& pc : c.plan.components) {
      auto* sound = std::get_if<SoundSourceSettings>(&pc.settings);
      if (!sound || sound->clip.empty() || !seen.insert("c:" + sound->clip).second) continue;
      if (std::string why = c.options.decode_clip(audio::clip_file(folders, sound->clip));
          !why.empty())
        findings.push_back(
            finding(c, Severity::Error, pc.at, c.plan.objects[pc.object].path,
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
  };
  return rules;
}

}  // namespace toydeck::scene_file

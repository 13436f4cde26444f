// SPDX-License-Identifier: MIT
#include "app/check/advert_checks.h"

#include <cmath>

#include "engine/ad_client.h"
#include "engine/scene.h"
#include "platform/ads/ad_layout.h"
#include "platform/ads/creatives.h"
#include "ui/layout.h"

namespace toydeck::app {

std::vector<scene_file::Problem> banner_corner_problems(Scene& scene, const std::string& file) {
  const platform::AdRect b = platform::banner_rect(AdSize{}, AdPosition::BottomRight);
  const platform::LayoutRect corner{float(b.x), float(b.y), float(b.width), float(b.height)};
  platform::Layout layout;
  platform::lay_out_all(scene.root(), layout);
  std::vector<scene_file::Problem> problems;
  for (const platform::LaidOutObject& o : layout) {
    // A button without actions only takes the presses that miss what lies on it: the banner
    // over it takes nothing from anyone.
    if (!o.is_button || o.object->ui.on_click.empty()) continue;
    const float overlap_x = std::min(o.rect.right(), corner.right()) - std::max(o.rect.x, corner.x);
    const float overlap_y =
        std::min(o.rect.bottom(), corner.bottom()) - std::max(o.rect.y, corner.y);
    if (overlap_x <= 0 || overlap_y <= 0) continue;
    auto n = [](float v) { return std::to_string(std::lround(v)); };
    problems.push_back({scene_file::Severity::Warning, file, 0, 0, o.object->path(),
                        "the button (x " + n(o.rect.x) + "–" + n(o.rect.right()) + ", y " +
                            n(o.rect.y) + "–" + n(o.rect.bottom()) +
                            ") meets the banner advert's corner (x " + n(corner.x) + "–" +
                            n(corner.right()) + ", y " + n(corner.y) + "–" + n(corner.bottom()) +
                            "), which covers it once the banner shows"});
  }
  return problems;
}

std::vector<scene_file::Problem> creative_problems(const std::filesystem::path& creatives_file,
                                                   const scene_file::SceneList& list) {
  std::vector<scene_file::Problem> problems;
  std::vector<platform::CreativeProblem> why;
  const std::vector<platform::Creative> creatives = platform::read_creatives(creatives_file, &why);
  // A file the app cannot use at all is an error; an advert left out beside good ones a warning.
  for (const platform::CreativeProblem& p : why)
    problems.push_back({p.whole_file ? scene_file::Severity::Error : scene_file::Severity::Warning,
                        creatives_file.string(), p.line, 0, "", p.message});
  for (const platform::Creative& c : creatives)
    if (!c.scene.empty() && !list.find(c.scene))
      problems.push_back({scene_file::Severity::Error, creatives_file.string(), 0, 0, c.scene,
                          "the advert \"" + c.text + "\" promotes the scene \"" + c.scene +
                              "\", which is not in the scene list"});
  return problems;
}

}  // namespace toydeck::app

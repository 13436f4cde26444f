// SPDX-License-Identifier: MIT
#include "app/check/advert_checks.h"

#include "app/check/layout_checks.h"

#include <cmath>

#include "engine/ad_client.h"
#include "engine/scene.h"
#include "platform/ads/ad_layout.h"
#include "platform/ads/creatives.h"
#include "ui/layout.h"

namespace toydeck::app {

// The corner is asked of `banner_rect` with the default size, not written down here, so the check
// follows a change in the advert's layout. `buttons_under` does the measuring and makes the
// warnings.
std::vector<scene_file::Problem> banner_corner_problems(Scene& scene,
                                                        const scene_file::CheckContext& context) {
  const platform::AdRect b = platform::banner_rect(AdSize{}, AdPosition::BottomRight);
  return buttons_under(scene, context, {float(b.x), float(b.y), float(b.width), float(b.height)},
                       "the banner advert's corner", "which covers it once the banner shows");
}

// Two passes share the list: first what `read_creatives` found wrong with the file, then the
// scenes of the adverts it could return. An advert it left out is therefore not looked up in the
// second pass.
std::vector<scene_file::Problem> creative_problems(const std::filesystem::path& creatives_file,
                                                   const scene_file::SceneList& list) {
  std::vector<scene_file::Problem> problems;
  std::vector<platform::CreativeProblem> why;
  const std::vector<platform::Creative> creatives = platform::read_creatives(creatives_file, &why);
  // A file the app cannot use at all is an error; an advert left out beside good ones a warning.
  for (const platform::CreativeProblem& p : why)
    problems.push_back({p.whole_file ? scene_file::Severity::Error : scene_file::Severity::Warning,
                        creatives_file.string(), p.line, 0, "", p.message});
  // An advert with no scene promotes none and passes. These errors carry line and column 0, so the
  // message quotes the advert's text to make it findable.
  for (const platform::Creative& c : creatives)
    if (!c.scene.empty() && !list.find(c.scene))
      problems.push_back({scene_file::Severity::Error, creatives_file.string(), 0, 0, c.scene,
                          "the advert \"" + c.text + "\" promotes the scene \"" + c.scene +
                              "\", which is not in the scene list"});
  return problems;
}

}  // namespace toydeck::app

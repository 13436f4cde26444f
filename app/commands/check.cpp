// SPDX-License-Identifier: MIT
#include "app/commands/check.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "app/check/advert_checks.h"
#include "app/check/clip_pack_report.h"
#include "app/check/layout_checks.h"
#ifndef __EMSCRIPTEN__
#include "app/check/svg_syntax.h"
#endif
#include "engine/audio/clip.h"
#include "engine/scene_file/check.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/image_cache.h"

namespace toydeck::app {

// Sets up the decoders and rules first, then runs two passes, the scenes and the clip packs, and
// folds both results into one exit code.
int run_check(const Content& content, const CheckArgs& args) {
  scene_file::LoadOptions options = content.load_options();
  options.strict = args.strict;
  // Pictures and clips are decoded as drawing and playing would, so a file that only looks
  // right is found now.
  options.decode_picture = [](const std::filesystem::path& file) {
#ifndef __EMSCRIPTEN__
    // The SVG decoder draws whatever part of a file it can: a file cut short is found as XML.
    std::string ext = file.extension().string();
    // Lower-cased so that "A.SVG" gets the XML check too. The lambda takes an unsigned char
    // because std::tolower is undefined for a negative char other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An XML problem is returned at once, since it carries the line and column; a well-formed SVG
    // still goes on to the decoder below.
    if (ext == ".svg")
      if (std::string why = svg_syntax_problem(file); !why.empty()) return why;
#endif
    return platform::picture_problem(file);
  };
  options.decode_clip = [](const std::filesystem::path& file) {
    return audio::clip_file_problem(file);
  };
  const std::filesystem::path creatives = content.paths().scenes / "ads" / "creatives.yaml";
  // The window's fonts measure the labels; without them the labels are not measured, and the
  // check says so once.
  std::string font_error;
  // Null when the fonts cannot be opened, with the reason in font_error. The rule below uses this
  // pointer by reference, so it has to live until check_scenes returns.
  const std::unique_ptr<platform::Fonts> fonts =
      platform::Fonts::open(platform::kDefaultFontFolder, font_error);
  // Held back here and added in the scene-list callback, not in on_screen, which is handed one
  // scene at a time and would repeat it.
  std::vector<scene_file::Problem> unmeasured;
  if (!fonts)
    unmeasured.push_back({scene_file::Severity::Warning, platform::kDefaultFontFolder.string(), 0,
                          0, "", "labels are not measured: " + font_error});
  const scene_file::SceneRule on_screen = [&](Scene& scene,
                                              const scene_file::CheckContext& context) {
    std::vector<scene_file::Problem> found = banner_corner_problems(scene, context);
    for (auto&& more :
         {caption_corner_problems(scene, context), label_fit_problems(scene, context, fonts.get())})
      found.insert(found.end(), more.begin(), more.end());
    return found;
  };
  // The options are moved into the loader, so strictness and both decoders must be set before this
  // point and options not used after it.
  const int scenes = scene_file::check_scenes(
      content.scene_loader(std::move(options)), content.scene_list_problems(), args.scenes,
      std::cout, on_screen, [&](const scene_file::SceneList& list) {
        std::vector<scene_file::Problem> found = content.roster_problems();
        found.insert(found.end(), unmeasured.begin(), unmeasured.end());
        std::vector<scene_file::Problem> adverts = creative_problems(creatives, list);
        found.insert(found.end(), adverts.begin(), adverts.end());
        // Covers what this callback gathered: roster problems, the font warning and the adverts.
        // What on_screen finds does not pass through here.
        if (args.strict) found = scene_file::as_errors(std::move(found));
        return found;
      });
  // Runs whatever the scenes gave, so one run reports on both.
  const int pack_errors = report_clip_packs(content, std::cout);
  // Pack errors raise the result to at least 1 and never lower it: scenes 0 with three pack errors
  // gives 1, while scenes 2 stays 2.
  return pack_errors > 0 ? std::max(scenes, 1) : scenes;
}

namespace {

class CheckCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions& options) override {
    CLI::App* check_cmd = program.add_subcommand(
        "check", "Validate scene files and their bindings; exit code 1 on errors.");
    // Kept for the base class, which names the command when it refuses --trace or --record.
    name_ = check_cmd->get_name();
    check_cmd->add_option("SCENE", check_.scenes, "Scene names to check (default: every scene)");
    check_cmd->add_flag("--strict", check_.strict, "Treat unbound references as errors");
    add_scenes_option(*check_cmd, options.content);
    add_clips_option(*check_cmd, options.content);
    return check_cmd;
  }
  int run(const Content& content) override { return run_check(content, check_); }

 private:
  CheckArgs check_;
};

}  // namespace

std::unique_ptr<Command> check_command() {
  return std::make_unique<CheckCommand>();
}

}  // namespace toydeck::app

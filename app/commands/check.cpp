// SPDX-License-Identifier: MIT
#include "app/commands/check.h"

#include <algorithm>
#include <iostream>

#include "app/check/advert_checks.h"
#include "app/check/clip_pack_report.h"
#include "engine/audio/clip.h"
#include "engine/scene_file/check.h"
#include "platform/sdl/image_cache.h"

namespace toydeck::app {

int run_check(const Content& content, const CheckArgs& args) {
  scene_file::LoadOptions options = content.load_options();
  options.strict = args.strict;
  // Pictures and clips are decoded as drawing and playing would, so a file that only looks
  // right is found now.
  options.decode_picture = [](const std::filesystem::path& file) {
    return platform::picture_problem(file);
  };
  options.decode_clip = [](const std::filesystem::path& file) {
    return audio::clip_file_problem(file);
  };
  const std::filesystem::path creatives = content.paths().scenes / "ads" / "creatives.yaml";
  const int scenes = scene_file::check_scenes(
      content.scene_loader(std::move(options)), content.scene_list_problems(), args.scenes,
      std::cout, banner_corner_problems, [&](const scene_file::SceneList& list) {
        std::vector<scene_file::Problem> found = content.roster_problems();
        std::vector<scene_file::Problem> adverts = creative_problems(creatives, list);
        found.insert(found.end(), adverts.begin(), adverts.end());
        if (args.strict) found = scene_file::as_errors(std::move(found));
        return found;
      });
  const int pack_errors = report_clip_packs(content, std::cout);
  return pack_errors > 0 ? std::max(scenes, 1) : scenes;
}

namespace {

class CheckCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions& options) override {
    CLI::App* check_cmd = program.add_subcommand(
        "check", "Validate scene files and their bindings; exit code 1 on errors.");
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

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the scene loader as a scene file. Whatever loads is built, installed,
// clicked and run for a few frames, so the built form is exercised as well as the refusals; its
// plan is also written as a plan file and read back, which must give the very same plan.
// Nothing may crash, leak or hang, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/plan_file.h"
#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck;
  using namespace toydeck::scene_file;
  using namespace toydeck::scene_file::fuzzing;
  World& w = world();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static const SceneLoader loader(w.types, w.options);
  LoadResult loaded = loader.load_text(text, "fuzz.yaml");
  for (const Problem& p : loaded.problems) (void)to_string(p);
  if (!loaded.plan) return 0;
  // Compared as bytes written again, so that a NaN compares equal to itself.
  const std::string written = write_plan_file(*loaded.plan, loaded.problems, 1);
  std::string why;
  auto back = read_plan_file(written, 1, w.types, why);
  if (!back || write_plan_file(back->plan, back->warnings, 1) != written) __builtin_trap();

  Runtime runtime(w.types);
  auto scene = std::make_unique<Scene>(runtime, "Fuzz");
  build_scene(*loaded.plan, *scene);
  Scene& installed = *scene;
  runtime.install(std::move(scene));
  click_all(runtime, installed.root());
  for (int k = 0; k < 8; ++k) runtime.frame(frame_time(k, 60));
  return 0;
}

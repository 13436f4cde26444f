// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the plan file reader as a payload (past the header's checks, which a
// fuzzer would almost never pass), so that a plan file made to look sound is refused or read
// safely. Whatever reads is built (a build that throws is a scene that fails to load, as the
// runtime reports it), installed, clicked and run for a few frames. Nothing may crash, leak or
// hang, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/scene_file/5_build.h"
#include "engine/scene_file/plan_file.h"
#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck;
  using namespace toydeck::scene_file;
  using namespace toydeck::scene_file::fuzzing;
  World& w = world();
  std::string why;
  auto read = read_plan_payload({reinterpret_cast<const char*>(data), size}, w.types, why);
  if (!read) return 0;
  for (const Problem& p : read->warnings) (void)to_string(p);

  Runtime runtime(w.types);
  auto scene = std::make_unique<Scene>(runtime, "Fuzz");
  try {
    build_scene(read->plan, *scene);
  } catch (const std::exception&) {
    return 0;  // what the scene refuses (two objects of one name, …): the runtime reports it
  }
  Scene& installed = *scene;
  runtime.install(std::move(scene));
  click_all(runtime, installed.root());
  for (int k = 0; k < 8; ++k) runtime.frame(frame_time(k, 60));
  return 0;
}

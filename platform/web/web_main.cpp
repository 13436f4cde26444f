// SPDX-License-Identifier: MIT
// The browser build's entry points. The page (page/toydeck.js) fills the file system with the
// packed data, then calls `toydeck_run` for `index.html?run=SCRIPT`: the same headless runner as
// `toydeck run`, at the fixed step, its trace written to a file the page reads back.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/content/content.h"
#include "app/headless/headless.h"

namespace {

// Where the packed data is: the scenes, and their clips as Ogg Vorbis. The clips are found by
// name through the clip-pack lookup, which takes `ui/click.ogg` for the scenes' `ui/click.wav`.
constexpr const char* kScenes = "/usr/share/toydeck";
constexpr const char* kClips = "/usr/share/toydeck/clips";

}  // namespace

extern "C" {

// Runs SCRIPT (a file the page wrote) from the scene SCENE at FPS frames a second, writing the
// trace to TRACE, the sound to WAV and the captions to CAPTIONS (each skipped when empty): the
// sound is what gives each `play` its clip's length. Returns what `toydeck run` exits with: 0 done,
// 1 a scene failed, 2 a bad script.
EMSCRIPTEN_KEEPALIVE int toydeck_run(const char* script, int fps, const char* scene,
                                     const char* trace, const char* wav, const char* captions) {
  toydeck::app::RunArgs args;
  args.script = script;
  args.fps = fps;
  if (scene && *scene) args.scene = scene;
  args.trace = trace;
  args.wav = wav;
  args.captions = captions;
  // Opened for each run, as each `toydeck run` opens it: nothing carries over between runs.
  const toydeck::app::Content content(toydeck::app::ContentOptions{kScenes, kClips});
  const int code = toydeck::app::run_headless(content, args);
  std::fflush(stdout);
  std::fflush(stderr);
  return code;
}

}  // extern "C"

int main() {
  return 0;
}

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the session recorder as a window session: inputs (keys, typing of any
// bytes, clicks, the network) at frames of the bytes' choosing, at 30, 60 or 144 frames a second.
// The recording is then read back as a script and stepped frame by frame the way the headless
// runner steps it: every input comes back whole, in the frame it acted in, and the replay runs
// as many frames as the session. (That the replay's trace is then the session's, event for
// event, is shown on the real window by tests/acceptance/record_replay.sh.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "app/window/session_recorder.h"
#include "engine/game_time.h"
#include "ui/key_input.h"

namespace {

struct Input {
  std::int64_t frame;
  std::string command;  // as the runner reads it back: name and words, or the typed text
  std::string recorded;
};

constexpr const char* kKeys[] = {"escape", "enter", "backspace", "left",  "right",   "/",
                                 "f",      "r",     "tab",       "space", "pagedown"};
constexpr const char* kNet[] = {"none", "carrier", "lan"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck;
  using namespace toydeck::app;
  if (size < 2) return 0;
  const int fps = data[0] % 3 == 0 ? 30 : data[0] % 3 == 1 ? 60 : 144;
  std::vector<Input> inputs;
  std::int64_t frame = 1;
  std::size_t at = 1;
  while (at + 1 < size && inputs.size() < 200) {
    frame += data[at] % 8 == 0 ? 0 : data[at] * 7;  // often the same frame, often seconds apart
    const std::uint8_t kind = data[at + 1];
    at += 2;
    Input in{frame, {}, {}};
    switch (kind % 4) {
      case 0:
        in.command = std::string("key ") + kKeys[kind / 4 % std::size(kKeys)];
        in.recorded = in.command;
        break;
      case 1: {
        const std::size_t n = std::min<std::size_t>(1 + kind / 4 % 32, size - at);
        if (n == 0) return 0;
        in.command = std::string(reinterpret_cast<const char*>(data + at), n);
        in.recorded = "type " + platform::typed_for_script(in.command);
        at += n;
        break;
      }
      case 2:
        in.command = "click Menu/Belt_Button";
        in.recorded = in.command;
        break;
      default:
        in.command = std::string("net ") + kNet[kind / 4 % 3];
        in.recorded = in.command;
    }
    inputs.push_back(std::move(in));
  }
  const std::int64_t frames = frame + 1 + data[size - 1];

  char* text = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&text, &length);
  {
    SessionRecorder recorder(out, fps);
    for (const Input& in : inputs) recorder.input(in.frame, in.recorded);
    if (!recorder.finish(frames)) __builtin_trap();
  }
  std::fclose(out);
  const std::string script(text, length);
  std::free(text);

  // The runner's stepping: frame 0 has run; a command acts in the next frame; `wait S` runs the
  // frames up to the time S after the last frame run.
  std::vector<ScriptCommand> commands;
  try {
    commands = parse_script(script);
  } catch (const ScriptError&) {
    __builtin_trap();  // a recording always reads back
  }
  std::int64_t next = 1;
  std::size_t input = 0;
  for (const ScriptCommand& c : commands) {
    if (c.name == "wait") {
      const Micros until = frame_time(next - 1, fps) + seconds_to_micros(parse_seconds(c.args[0]));
      while (frame_time(next, fps) <= until) ++next;
      continue;
    }
    if (input == inputs.size() || inputs[input].frame != next) __builtin_trap();
    std::string read = c.name == "type" ? "" : c.name;
    for (const std::string& word : c.args) read += (read.empty() ? "" : " ") + word;
    if (read != inputs[input].command) __builtin_trap();
    ++input;
  }
  if (input != inputs.size() || next != frames) __builtin_trap();
  return 0;
}

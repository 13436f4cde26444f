// SPDX-License-Identifier: MIT
// Press-to-sound latency: from a click arriving between two frames to the first sample of the
// clip leaving the mixer. Measured on the offline output, where game time and samples are in
// lock-step; the device adds its buffer on top (see the counters).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/offline_output.h"
#include "engine/audio/wav_writer.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/sound_source.h"

namespace toydeck {
namespace {

class Clicker final : public Component {
 public:
  Ref<SoundSource> run{"run"};
  void Sounder() { run->play(); }
};

std::filesystem::path make_tone() {
  auto dir = std::filesystem::temp_directory_path() / "toydeck-latency";
  std::filesystem::create_directories(dir);
  std::string error;
  auto wav = audio::WavWriter::create(dir / "tone.wav", error);
  std::vector<float> tone(4800);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.06f * float(i) + 0.3f);
  wav->write(tone);
  wav->finish(error);
  return dir;
}

// state.range(0): where in the frame the click arrives, in percent of the frame.
void BM_PressToSoundOffline(benchmark::State& state) {
  const int fps = 60;
  const auto clips = make_tone();
  double latency_ms = 0;
  for (auto _ : state) {
    std::vector<float> out;
    audio::OfflineOutput sound(
        {clips}, [&](std::string_view m) { state.SkipWithError(std::string(m).c_str()); },
        audio::append_to(out));
    TypeRegistry types;
    register_engine_types(types);
    types.add(TypeBuilder<Clicker>("Clicker")
                  .ref(&Clicker::run)
                  .op("Sounder", &Clicker::Sounder)
                  .build());
    Runtime rt{types, RuntimeServices{.sound = &sound}};
    SceneBuilder b(rt);
    b.sound("run").settings.clip = "tone.wav";  // bound by its field name
    Clicker& c = b.add<Clicker>("Button");
    b.bind(c);
    b.object("Button").edit_ui().on_click.push_back(
        {Action::Kind::Call, nullptr, &c, types.find("Clicker")->operation("Sounder"), ""});
    b.install();
    rt.frame(0);
    const Micros press = frame_time(1, fps) * state.range(0) / 100;  // inside frame 0..1
    rt.click(*rt.scene()->find("Button"));
    for (int k = 1; k <= 6; ++k) rt.frame(frame_time(k, fps));
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) ++first;
    latency_ms = (double(first) / audio::kSampleRate - micros_to_seconds(press)) * 1e3;
  }
  state.counters["press_to_sound_ms"] = latency_ms;
  // On the device, the play leaves the mixer in the next callback: up to one 256-frame buffer
  // (5.33 ms) more, plus what the device itself queues.
  state.counters["device_estimate_ms"] = latency_ms + 256.0 * 1e3 / audio::kSampleRate;
}
BENCHMARK(BM_PressToSoundOffline)->Arg(1)->Arg(50)->Arg(99)->Iterations(1);

}  // namespace
}  // namespace toydeck

// SPDX-License-Identifier: MIT
#include "engine/trace.h"

#include <cinttypes>

namespace toydeck {

namespace {
// Turns events into JSON, either as an object or as a hand-built text line, and looks up recorded
// ones by kind. The sign is split off before dividing because whole seconds alone would lose it:
// -500'000 gives 0 whole seconds, yet must read "-0.500000".
std::string seconds_text(Micros t) {
  char buf[32];
  const char* sign = t < 0 ? "-" : "";
  Micros a = t < 0 ? -t : t;
  std::snprintf(buf, sizeof buf, "%s%" PRId64 ".%06" PRId64, sign, a / 1'000'000, a % 1'000'000);
  return buf;
}
}  // namespace

nlohmann::json TraceEvent::to_json() const {
  nlohmann::json out = data;
  // Set after copying the data, so these three win over fields of the same name; null data becomes
  // an object here.
  out["frame"] = frame;
  out["t"] = micros_to_seconds(t);
  out["ev"] = ev;
  return out;
}

// Hand-ordered so that every line reads frame, t, ev first, with t to exactly six decimals.
std::string format_trace_line(const TraceEvent& event) {
  std::string line = "{\"frame\":";
  line.append(std::to_string(event.frame));
  line.append(",\"t\":");
  line.append(seconds_text(event.t));
  line.append(",\"ev\":");
  line.append(nlohmann::json(event.ev).dump());
  if (event.data.is_object()) {
    for (auto it = event.data.begin(); it != event.data.end(); ++it) {
      line.push_back(',');
      line.append(nlohmann::json(it.key()).dump());
      line.push_back(':');
      line.append(it.value().dump());
    }
  }
  line.push_back('}');
  return line;
}

void JsonLinesTrace::on_event(const TraceEvent& event) {
  if (!out_) return;
  std::string line = format_trace_line(event);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
}

// The pointers point into `events`, so a later on_event or clear() can leave them dangling.
std::vector<const TraceEvent*> TraceRecorder::of(std::string_view ev) const {
  std::vector<const TraceEvent*> out;
  for (auto& e : events)
    if (e.ev == ev) out.push_back(&e);
  return out;
}

}  // namespace toydeck

// SPDX-License-Identifier: MIT
#pragma once
// What happened, in order: plays, flag changes, scene changes, log lines, errors, advert calls.
// One observer interface; the JSON Lines writer and the in-memory recorder both implement it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_time.h"

namespace toydeck {

struct TraceEvent {
  std::int64_t frame = 0;
  Micros t = 0;
  std::string ev;       // "play", "set_active", "scene", "quit", "log", "error", "scale", ...
  nlohmann::json data;  // the event's own fields (obj, value, name, text, kind, detail, ...)

  std::string obj() const { return data.value("obj", std::string()); }
  nlohmann::json to_json() const;  // the full line: frame, t, ev and the fields
};

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void on_event(const TraceEvent& event) = 0;
};

// Keeps every event in memory, for tests.
class TraceRecorder final : public TraceSink {
 public:
  void on_event(const TraceEvent& event) override { events.push_back(event); }
  std::vector<const TraceEvent*> of(std::string_view ev) const;
  void clear() { events.clear(); }
  std::vector<TraceEvent> events;
};

// Writes one JSON object a line; `t` in seconds with 6 decimals.
class JsonLinesTrace final : public TraceSink {
 public:
  explicit JsonLinesTrace(std::FILE* out) : out_(out) {}
  void on_event(const TraceEvent& event) override;
  // Writes nothing more: the file is about to be closed.
  void detach() { out_ = nullptr; }

 private:
  std::FILE* out_;
};

std::string format_trace_line(const TraceEvent& event);

}  // namespace toydeck

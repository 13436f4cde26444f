/*
 * Prints a trace in one pass as timed lines, folding repeated log texts and only counting hides.
 * The totals of left-out and hidden events come last, once the pass has counted them.
 */
#include "app/trace_summary.h"

#include <cstdio>
#include <map>
#include <string>

namespace toydeck::app {

namespace {

// Limits described events only; log lines do not count towards it.
constexpr std::size_t max_lines = 400;

// An empty result means the event gets no line; print_summary skips it before counting.
std::string describe(const TraceEvent& e) {
  const auto& d = e.data;
  if (e.ev == "play") return "plays      " + e.obj();
  if (e.ev == "set_active") return std::string(d.value("value", false) ? "shows      " : "hides      ") + e.obj();
  if (e.ev == "scene") return "scene      " + d.value("name", std::string());
  if (e.ev == "quit") return "quit";
  if (e.ev == "error") return "ERROR      " + d.value("kind", std::string()) + ": " + d.value("detail", std::string());
  if (e.ev == "ad") return "advert     " + d.value("op", std::string());
  if (e.ev == "anim_speed") return "animation  " + e.obj() + " speed " + d["speed"].dump();
  return "";
}

}  // namespace

void print_summary(const std::vector<TraceEvent>& events, std::ostream& out) {
  std::size_t lines = 0, hidden = 0, left_out = 0;
  std::string last_log;
  std::size_t repeats = 0;
  auto flush_log = [&] {
    if (repeats > 1) out << "           (the line above " << repeats << " times, one a frame)\n";
    repeats = 0;
  };
  char time[32];
  for (const TraceEvent& e : events) {
    if (e.ev == "log") {
      std::string text = e.data.value("text", std::string());
      // Other events in between do not end a run: three equal texts print once, then a count of 3
      // when a different text or the end comes.
      if (text == last_log) {
        ++repeats;
        continue;
      }
      flush_log();
      last_log = text;
      repeats = 1;
      std::snprintf(time, sizeof time, "%8.3f s  ", micros_to_seconds(e.t));
      out << time << "log        " << text << "\n";
      continue;
    }
    // Mass hides (a reader reset clears hundreds of objects) are counted, not listed.
    if (e.ev == "set_active" && !e.data.value("value", false)) {
      ++hidden;
      continue;
    }
    std::string line = describe(e);
    if (line.empty()) continue;
    // With 403 described events, 400 are printed and left_out ends at 3.
    if (lines++ >= max_lines) {
      ++left_out;
      continue;
    }
    std::snprintf(time, sizeof time, "%8.3f s  ", micros_to_seconds(e.t));
    out << time << line << "\n";
  }
  // A run still open after the last event has no later log to flush it.
  flush_log();
  if (left_out) out << "  … and " << left_out << " more events\n";
  if (hidden) out << "  " << hidden << " objects hidden along the way\n";
}

}  // namespace toydeck::app

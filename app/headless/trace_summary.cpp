// SPDX-License-Identifier: MIT
#include "app/headless/trace_summary.h"

#include <cstdio>

namespace toydeck::app {

namespace {

// The bound on `lines_`; later lines are only counted.
constexpr std::size_t kMostLines = 400;

// Turns an event into its line without the time, so that repeats compare equal. An empty result
// means the event isn't listed.
std::string describe(const TraceEvent& e) {
  const auto& d = e.data;
  const auto text = [&](const char* key) {
    auto it = d.find(key);
    // A missing key or a value that isn't text gives an empty string instead of an exception.
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (e.ev == "play") return "plays      " + text("obj");
  if (e.ev == "set_active") return "shows      " + text("obj");
  if (e.ev == "scene") return "scene      " + text("name");
  if (e.ev == "quit") return "quit";
  if (e.ev == "error") return "ERROR      " + text("kind") + ": " + text("detail");
  if (e.ev == "ad") return "advert     " + text("op");
  if (e.ev == "anim_speed")
    return "animation  " + text("obj") + " speed " + d.value("speed", nlohmann::json()).dump();
  if (e.ev == "log") return "log        " + text("text");
  return "";
}

}  // namespace

// Ends a run of equal lines. A line seen once gets no note; one seen three times gets "3 times".
void TraceSummary::close_fold(Folded& last) {
  if (last.times > 1 && lines_.size() < kMostLines)
    lines_.push_back("           (the line above " + std::to_string(last.times) + " times" +
                     (&last == &last_log_ ? ", one a frame)" : ")"));
  // Zero marks the fold as closed, so closing it again adds nothing and the same text later starts
  // a new line.
  last.times = 0;
}

void TraceSummary::add_line(Micros t, std::string text, Folded& last) {
  if (text == last.text && last.times > 0) {
    ++last.times;
    return;
  }
  close_fold(last);
  // Set even when the list is full, so a repeated line that is left out counts once in
  // `left_out_`, not once for each repeat.
  last = {std::move(text), 1};
  if (lines_.size() >= kMostLines) {
    ++left_out_;
    return;
  }
  char time[32];
  std::snprintf(time, sizeof time, "%8.3f s  ", micros_to_seconds(t));
  lines_.push_back(time + last.text);
}

void TraceSummary::on_event(const TraceEvent& e) {
  // Log lines fold among themselves: a line logged every frame is one line and a count, whatever
  // happens between its repeats.
  if (e.ev == "log") return add_line(e.t, describe(e), last_log_);
  // Mass hides (a reader reset clears hundreds of objects) are counted, not listed.
  if (e.ev == "set_active" && !e.data.value("value", false)) {
    // An event without a `value` counts as a hide too.
    ++hidden_;
    return;
  }
  std::string line = describe(e);
  if (!line.empty()) add_line(e.t, std::move(line), last_event_);
}

void TraceSummary::print(std::ostream& out) {
  // Counts still running live only in the two folds, so both must be closed before the lines are
  // written.
  close_fold(last_event_);
  close_fold(last_log_);
  for (const std::string& line : lines_) out << line << "\n";
  if (left_out_) out << "  … and " << left_out_ << " more events\n";
  if (hidden_) out << "  " << hidden_ << " objects hidden along the way\n";
}

void print_summary(const std::vector<TraceEvent>& events, std::ostream& out) {
  TraceSummary summary;
  for (const TraceEvent& e : events) summary.on_event(e);
  summary.print(out);
}

}  // namespace toydeck::app

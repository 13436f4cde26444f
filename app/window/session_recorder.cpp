// SPDX-License-Identifier: MIT
#include "app/window/session_recorder.h"

#include "engine/reachability.h"

namespace toydeck::app {

// Writes waits and commands to the script in frame order, with last_run_ holding the frame the
// replay has reached. Both input and finish go through wait_until, which writes nothing for a
// frame already reached, so inputs of one frame share one wait.
SessionRecorder::SessionRecorder(std::FILE* out, int fps) : out_(out), fps_(fps) {
  std::fprintf(out_,
               "# A session of the toydeck window, recorded with --record.\n"
               "# Replay it with: toydeck run THIS_FILE --trace replay.jsonl\n");
}

void SessionRecorder::wait_until(std::int64_t frame) {
  if (frame <= last_run_) return;
  // A difference of two absolute frame times, so rounding does not build up over many waits. A gap
  // of 1050000 microseconds is written as 1.050000.
  const Micros gap = frame_time(frame, fps_) - frame_time(last_run_, fps_);
  std::fprintf(out_, "wait %lld.%06lld\n", static_cast<long long>(gap / 1'000'000),
               static_cast<long long>(gap % 1'000'000));
  last_run_ = frame;
}

void SessionRecorder::input(std::int64_t frame, const std::string& command) {
  wait_until(frame - 1);
  std::fprintf(out_, "%s\n", command.c_str());
}

void SessionRecorder::flush() {
  std::fflush(out_);
}

bool SessionRecorder::finish(std::int64_t frames) {
  wait_until(frames - 1);
  // ferror also reports a write that failed earlier.
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

std::string net_word(int reachability) {
  switch (static_cast<Reachability>(reachability)) {
    case Reachability::NotReachable:
      return "none";
    case Reachability::CarrierData:
      return "carrier";
    case Reachability::LocalAreaNetwork:
      return "lan";
  }
  return "lan";
}

}  // namespace toydeck::app

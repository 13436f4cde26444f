// SPDX-License-Identifier: MIT
// The clip decoder gives the same clips on a thread and in turns on the frame loop: a clip waited
// for is decoded before wait() returns, the rest follow in the order asked for, none twice.
#include "engine/audio/clip_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace toydeck::audio {
namespace {

using Mode = WorkerOptions::Mode;

// Reads record the clips read; a clip named "slow" holds its read until `release`.
struct FakeReads {
  std::mutex mutex;
  std::vector<std::string> read;
  std::atomic<bool> release{true};

  ClipLibrary::Reading operator()(const std::string& clip) {
    if (clip == "slow")
      while (!release) std::this_thread::yield();
    const std::lock_guard lock(mutex);
    read.push_back(clip);
    return {nullptr, {"read " + clip}};
  }
};

std::vector<std::string> names(const std::vector<ClipDecoder::Done>& done) {
  std::vector<std::string> out;
  for (const auto& d : done) out.push_back(d.first);
  return out;
}

// Both ways where the build has threads; inline only where it has none.
std::vector<WorkerOptions::Mode> modes() {
  if (!TOYDECK_THREADS) return {WorkerOptions::Mode::Inline};
  return {WorkerOptions::Mode::Thread, WorkerOptions::Mode::Inline};
}

class ClipDecoderModes : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(ThreadAndInline, ClipDecoderModes, ::testing::ValuesIn(modes()));

TEST_P(ClipDecoderModes, AClipWaitedForIsDecodedFirstAndEachClipOnce) {
  FakeReads reads;
  // On a thread the first clip stays on the worker's hands until wait() has put c first (a
  // wait to see that is the only one this suite makes); inline the queue waits for the turns.
  const bool threaded = GetParam() == Mode::Thread;
  reads.release = !threaded;
  ClipDecoder decoder([&](const std::string& c) { return reads(c); }, GetParam());
  for (const char* clip : {"slow", "a", "b", "c", "a"}) decoder.request(clip);
  std::thread release;
  if (threaded)
    release = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      reads.release = true;
    });
  decoder.wait("c");
  if (release.joinable()) release.join();
  std::vector<std::string> done = names(decoder.take_done());
  EXPECT_NE(std::find(done.begin(), done.end(), "c"), done.end()) << "c is done when wait returns";
  // The rest come on the worker's turns.
  while (done.size() < 4) {
    run_inline_workers();
    std::this_thread::yield();
    for (const std::string& d : names(decoder.take_done())) done.push_back(d);
  }
  const auto at = [&](const char* clip) { return std::find(done.begin(), done.end(), clip); };
  EXPECT_LT(at("c"), at("a")) << "c went before the clips asked for ahead of it";
  EXPECT_LT(at("a"), at("b")) << "the others in the order asked for";
  {
    const std::lock_guard lock(reads.mutex);
    EXPECT_EQ(reads.read.size(), 4u) << "a, asked for twice, is read once";
  }
}

TEST_P(ClipDecoderModes, EndingDropsTheClipsNotBegun) {
  FakeReads reads;
  reads.release = false;  // a read begun stays begun until the queue is dropped
  {
    ClipDecoder decoder([&](const std::string& c) { return reads(c); }, GetParam());
    for (const char* clip : {"slow", "b", "c"}) decoder.request(clip);
    decoder.cancel_queued();
    reads.release = true;
  }
  ASSERT_LE(reads.read.size(), 1u) << "at most the one begun before the queue was dropped";
  if (!reads.read.empty()) {
    EXPECT_EQ(reads.read.front(), "slow");
  }
}

}  // namespace
}  // namespace toydeck::audio

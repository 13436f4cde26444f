// SPDX-License-Identifier: MIT
// A recorded session is a script whose waits bring the replay to the frame before each input,
// in whole microseconds, so each input acts in the frame it acted in in the window.
#include "app/window/session_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/headless/script.h"
#include "ui/key_input.h"

namespace toydeck::app {
namespace {

TEST(SessionRecorder, WaitsEndOnTheFrameBeforeEachInput) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  {
    SessionRecorder r(out, 60);
    r.input(1, "key escape");        // acts in frame 1: no wait after frame 0
    r.input(61, "click Menu/Belt");  // a second later
    r.input(61, "net none");         // the same frame: no wait between
    r.input(62, "advert tap");
    EXPECT_TRUE(r.finish(100));
  }
  std::fclose(out);
  const std::string script(text, size);
  std::free(text);
  const std::string body = script.substr(script.find("\nkey"));
  EXPECT_EQ(body,
            "\nkey escape\n"
            "wait 1.000000\n"  // from frame 0 on to frame 60; the key acts in frame 1 of it
            "click Menu/Belt\n"
            "net none\n"
            "wait 0.016667\n"
            "advert tap\n"
            "wait 0.633333\n");  // on to frame 99: the window ran 100 frames
  EXPECT_NO_THROW(parse_script(script));
}

// Whatever a person types, the recording's `type` line reads back as exactly that text.
TEST(SessionRecorder, TypingReadsBackWhole) {
  for (std::string typed : {"phoe", " ", "#", "a b#c", "\"q\"\\", "tab\there", "é V6", "  "}) {
    const std::string line = "type " + platform::typed_for_script(typed) + "  # typed\n";
    std::vector<ScriptCommand> read;
    ASSERT_NO_THROW(read = parse_script(line)) << line;
    ASSERT_EQ(read.size(), 1u) << line;
    ASSERT_EQ(read[0].args.size(), 1u) << line;
    EXPECT_EQ(read[0].args[0], typed) << line;
  }
}

TEST(SessionRecorder, QuotedTypingThatIsNotWhole) {
  for (const char* line :
       {"type \"no end\n", "type \"bad \\q\"\n", "type \"a\" b\n", "type \"\"\n"})
    EXPECT_THROW(parse_script(line), ScriptError) << line;
  EXPECT_EQ(parse_script("type two words\n")[0].args.size(), 2u) << "unquoted stays as it was";
}

}  // namespace
}  // namespace toydeck::app

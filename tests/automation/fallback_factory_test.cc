/*
 * Checks when a factory that holds two others passes a request on to the second. Two recording
 * factories stand behind it with errors set per row; only error 429 from the preferred one leads
 * to the fallback, and other errors reach the caller.
 */
#include "automation/fallback_factory.h"

#include <gtest/gtest.h>

#include "support/recording_automation.h"

namespace gm {
namespace {

TEST(FallbackFactory, TheFallbackAnswersOnlyWhenThePreferredCannotCreate) {
  using Answer = FallbackFactory::Answer;
  struct Case {
    const char* label;
    // The error each factory raises on creation; nullopt lets it succeed.
    std::optional<Error> preferredFails, fallbackFails;
    int32_t raised;  // 0: an object came back
    Answer answer;
    size_t fallbackAsked;
  } cases[] = {
      {"preferred answers", std::nullopt, std::nullopt, 0, Answer::Preferred, 0},
      {"preferred cannot create", Error(429), std::nullopt, 0, Answer::Fallback, 1},
      {"neither can", Error(429), Error(429), 429, Answer::None, 1},
      // Another failure of the preferred program is the user's to see.
      {"preferred out of memory", Error(7), std::nullopt, 7, Answer::None, 0},
      {"preferred refuses", Error(1004, "x"), std::nullopt, 1004, Answer::None, 0},
  };
  for (const Case& c : cases) {
    // New factories for each row, so the lists of requests start empty.
    test::RecordingFactory preferred, fallback;
    preferred.createError = c.preferredFails;
    fallback.createError = c.fallbackFails;
    FallbackFactory objects(preferred, fallback);
    int32_t raised = 0;
    try {
      EXPECT_TRUE(objects.createObject("Excel.Application")) << c.label;
    } catch (const Error& e) {
      raised = e.number();
    }
    EXPECT_EQ(raised, c.raised) << c.label;
    EXPECT_EQ(objects.lastAnswer(), c.answer) << c.label;
    // The preferred factory is asked exactly once, whatever follows.
    EXPECT_EQ(preferred.created, std::vector<std::string>{"Excel.Application"}) << c.label;
    EXPECT_EQ(fallback.created.size(), c.fallbackAsked) << c.label;
  }
}

}  // namespace
}  // namespace gm

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/RunningLocalClock.h"

namespace {

std::vector<int> fields(const ink::LocalDateTime& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

TEST(RunningLocalClock, RunsOnWithGameTimeFromWhereItWasSet) {
  ink::GameClock game;
  ink::RunningLocalClock clock(game, {2026, 12, 31, 23, 59, 58});
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 12, 31, 23, 59, 58}));
  // Sixty frames of 1/60 s make one second, though the float sum falls a hair short.
  for (int i = 0; i < 60; ++i) game.advance(1.0f / 60.0f);
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 12, 31, 23, 59, 59}));
  for (int i = 0; i < 90; ++i) game.advance(1.0f / 60.0f);
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2027, 1, 1, 0, 0, 0}));

  clock.set({2026, 3, 1, 10, 0, 0});
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 3, 1, 10, 0, 0}));
  for (int i = 0; i < 30; ++i) game.advance(1.0f / 60.0f);
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 3, 1, 10, 0, 0}));
  // A jump keeps the half second already run: half a second later the next second shows.
  clock.advanceSeconds(-3600);
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 3, 1, 9, 0, 0}));
  for (int i = 0; i < 30; ++i) game.advance(1.0f / 60.0f);
  EXPECT_EQ(fields(clock.now()), (std::vector<int>{2026, 3, 1, 9, 0, 1}));
}

TEST(RunningLocalClock, AddSecondsCarriesIntoTheDateBothWays) {
  EXPECT_EQ(fields(ink::addSeconds({2024, 2, 28, 23, 0, 0}, 3600)), (std::vector<int>{2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(fields(ink::addSeconds({2026, 3, 1, 0, 0, 5}, -10)), (std::vector<int>{2026, 2, 28, 23, 59, 55}));
}

}  // namespace

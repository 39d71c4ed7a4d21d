/*
 * Gives text to script::parse and checks what comes back: commands that carry their line number
 * and arguments, or one error with its line and message. Nothing is executed, so no game or window
 * is needed. Two tables do most of the work, one with lines that must parse and one with scripts
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/Script.h"

namespace {

using script::Op;
using script::State;

TEST(ScriptParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  const script::Parsed p = script::parse("# a flow\n\n  wait 1.5\r\n   # indented comment\ntap restartBtn\n");
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.commands.size(), 2U);
  EXPECT_EQ(p.commands[0].op, Op::Wait);
  EXPECT_EQ(p.commands[0].line, 3);
  EXPECT_DOUBLE_EQ(p.commands[0].seconds, 1.5);
  EXPECT_EQ(p.commands[1].op, Op::Tap);
  EXPECT_EQ(p.commands[1].line, 5);
  EXPECT_EQ(p.commands[1].name, "restartBtn");
}

// One script line with the fields it must produce. The seconds are compared for every command, so
// the default also states that a command without a time leaves them at 0.
struct GoodLine {
  std::string line;
  Op op;
  std::string name;
  std::string text;
  State state = State::Active;
  double seconds = 0;
};

TEST(ScriptParse, ReadsEveryCommand) {
  // A wait-until without a time gets 10 seconds. Text arguments run to the end of the line with
  // inner spaces kept, as in "platform  0"; quotes are needed only to keep spaces at the ends or
  // to give an empty text. The :2 after a tap target stays part of the name.
  const std::vector<GoodLine> cases = {
      {"wait 0", Op::Wait, "", "", State::Active, 0},
      {"wait-until win2UI/nextBtn active", Op::WaitUntil, "win2UI/nextBtn", "", State::Active, 10},
      {"wait-until hostVideo inactive 4.5", Op::WaitUntil, "hostVideo", "", State::Inactive, 4.5},
      {"tap startGameClick:2", Op::Tap, "startGameClick:2", ""},
      {"host Platform Callback_RewardAd 0", Op::Host, "Platform", "Callback_RewardAd"},
      {"video skip", Op::Video, "", "skip"},
      {"expect GameUI hidden", Op::Expect, "GameUI", "", State::Hidden},
      {"expect-text coinTop/num x120", Op::ExpectText, "coinTop/num", "x120"},
      {"expect-text title Out of stamina", Op::ExpectText, "title", "Out of stamina"},
      {"expect-text label \"  padded \"", Op::ExpectText, "label", "  padded "},
      {"expect-text label \"\"", Op::ExpectText, "label", ""},
      {"expect-pref checkS_1 1_0,2_0", Op::ExpectPref, "checkS_1", "1_0,2_0"},
      {"expect-pref agreed -", Op::ExpectPref, "agreed", "-"},
      {"expect-screen -", Op::ExpectScreen, "-", ""},
      {"expect-log platform  0", Op::ExpectLog, "", "platform  0"},
      {"screenshot out/menu.png", Op::Screenshot, "out/menu.png", ""},
      {"quit", Op::Quit, "", ""},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    const script::Parsed p = script::parse(c.line);
    ASSERT_FALSE(p.error) << p.error->message;
    ASSERT_EQ(p.commands.size(), 1U);
    const script::Command& cmd = p.commands[0];
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.name, c.name);
    EXPECT_EQ(cmd.text, c.text);
    // State is compared only for the two commands that take one.
    if (c.op == Op::Expect || c.op == Op::WaitUntil) {
      EXPECT_EQ(cmd.state, c.state);
    }
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
  }
}

TEST(ScriptParse, ReadsPointsMovesArgumentsAndClocks) {
  const script::Parsed p = script::parse(
      "draw -1.6,-2.85 0.6,-2.85\ndrag list 0,-300\nhost Platform NetworkNone\nhost Platform InterstitialAdOver over\n"
      "network off\nclock 2024-02-29 23:59:59\nclock +300\nclock -60\n");
  ASSERT_FALSE(p.error) << p.error->message;
  ASSERT_EQ(p.commands.size(), 8U);
  ASSERT_EQ(p.commands[0].points.size(), 2U);
  EXPECT_FLOAT_EQ(p.commands[0].points[0].x, -1.6f);
  EXPECT_FLOAT_EQ(p.commands[0].points[1].y, -2.85f);
  EXPECT_FLOAT_EQ(p.commands[1].delta.y, -300);
  // A host call without an argument leaves arg unset, which is not the same as an empty text.
  EXPECT_FALSE(p.commands[2].arg);
  EXPECT_EQ(p.commands[3].arg.value_or(""), "over");
  EXPECT_FALSE(p.commands[4].on);
  const ink::LocalDateTime& t = p.commands[5].when;
  // A leading sign decides between the two clock commands: a full date sets the clock, +300 or -60
  // moves it by seconds. This date is valid because 2024 is a leap year.
  EXPECT_EQ(p.commands[5].op, Op::ClockSet);
  // Compared as one vector, so a failure prints all six parts together.
  EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
            (std::vector<int>{2024, 2, 29, 23, 59, 59}));
  EXPECT_EQ(p.commands[6].op, Op::ClockJump);
  EXPECT_DOUBLE_EQ(p.commands[6].seconds, 300);
  EXPECT_DOUBLE_EQ(p.commands[7].seconds, -60);
}

// A script that must be refused, the line counted from 1 where parsing stops, and a part of the
// expected message.
struct BadLine {
  std::string script;
  int line;
  std::string message;
};

TEST(ScriptParse, NamesTheFirstLineThatDoesNotParse) {
  const std::vector<BadLine> cases = {
      {"wait 1\nwiat 2\nbogus", 2, "unknown command \"wiat\""},
      {"wait", 1, "needs seconds"},
      {"wait -1", 1, "needs seconds"},
      {"wait 1e300", 1, "up to a day"},
      {"wait-until GameUI active 90000", 1, "needs seconds after the state"},
      {"wait 1 2", 1, "unexpected \"2\""},
      {"wait-until GameUI", 1, "needs a state"},
      {"wait-until GameUI shown", 1, "needs a state"},
      {"wait-until GameUI active soon", 1, "needs seconds after the state"},
      {"tap", 1, "needs a NAME"},
      {"draw 1,2 3", 1, "needs points"},
      {"drag list", 1, "needs one move"},
      {"drag list 1,2 3,4", 1, "needs one move"},
      {"host Platform", 1, "needs OPERATION"},
      {"video maybe", 1, "video watch|skip|fail"},
      {"network up", 1, "network on|off"},
      {"clock 2026-02-29 10:00:00", 1, "YYYY-MM-DD HH:MM:SS"},
      {"clock 2026-03-01 24:00:00", 1, "YYYY-MM-DD HH:MM:SS"},
      {"clock 2026-3-1 10:00:00", 1, "YYYY-MM-DD HH:MM:SS"},
      {"clock +1.5", 1, "whole seconds"},
      {"clock -1e18", 1, "up to a century"},
      {"clock --.1e308", 1, "up to a century"},
      {"clock +-5", 1, "up to a century"},
      {"expect GameUI", 1, "needs a state"},
      {"expect-pref power", 1, "needs a VALUE"},
      {"expect-log", 1, "needs the TEXT"},
      {"screenshot shot.jpg", 1, "PNG"},
      {"quit now", 1, "unexpected \"now\""},
      {"quit\nexpect-pref power 10\nexpect-log bye\nwait 1", 4, "only expect-pref and expect-log run after quit"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.script);
    const script::Parsed p = script::parse(c.script);
    // ASSERT stops the test here, as the lines below read through the optional error.
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->line, c.line);
    EXPECT_NE(p.error->message.find(c.message), std::string::npos) << p.error->message;
  }
}

}  // namespace

#include "game/core/Names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Names, PropTypeIsTheWholeLeadingNumberOfATemplateName) {
  struct Case {
    const char* name;
    int type;
  } cases[] = {
      {"1_dog", game::prop::kDog},
      {"2_bigBubble", game::prop::kBigBubble},
      // A prefix test on "2" would take these for big bubbles, and "1" the corner for a dog.
      {"20_cloud", game::prop::kCloud},
      {"21_corner", game::prop::kCorner},
      {"28_wheel", game::prop::kWheel},
      {"5", game::prop::kPin},
      {"bubble", game::prop::kNone},
      {"BigBee0", game::prop::kNone},
      {"0_scenery", game::prop::kNone},
      {"29_unknown", game::prop::kNone},
      {"123_x", game::prop::kNone},
      {"00017_bone", game::prop::kNone},
      {"", game::prop::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(game::propType(std::string(c.name)), c.type) << '"' << c.name << '"';
}

}  // namespace

/*
 * Walks one CollisionLayers through naming, masks, the pair matrix and the 32-layer limit; the
 * checks depend on their order, since later ones rely on layers and pairs set earlier.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Log.h"
#include "engine/physics/CollisionLayers.h"

namespace ink {
namespace {

TEST(CollisionLayersTest, NamesIndicesMasksAndTheMatrix) {
  LogCapture log;
  Log::setConsole(false);
  CollisionLayers layers;
  EXPECT_EQ(layers.index("Default"), 0);
  EXPECT_EQ(layers.name(0), "Default");
  int a = layers.define("A");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(layers.define("A"), a) << "defining twice returns the same layer";
  EXPECT_EQ(layers.index("missing"), -1);
  EXPECT_TRUE(log.contains("missing"));
  EXPECT_EQ(layers.mask({"A", "Default", "missing"}), 0b11u);
  EXPECT_TRUE(layers.collides(a, 0));
  layers.setCollides(0, a, false);
  EXPECT_FALSE(layers.collides(a, 0));
  EXPECT_FALSE(layers.collides(0, a));
  EXPECT_TRUE(layers.collides(a, a));
  // Just bit 0 is cleared: layers not yet defined already count as colliding.
  EXPECT_EQ(layers.collisionMask(a), ~0u & ~1u);
  // Default and A hold 0 and 1, so this fills 2 to 31.
  for (int i = layers.count(); i < CollisionLayers::kMaxLayers; ++i) layers.define("L" + std::to_string(i));
  EXPECT_EQ(layers.count(), 32);
  EXPECT_EQ(layers.define("one too many"), -1);
  EXPECT_FALSE(layers.collides(a, 32));
  EXPECT_EQ(layers.name(40), "");
  Log::setConsole(true);
}

}  // namespace
}  // namespace ink

/*
 * Opens libraries at run time and binds their functions by name. A failure must show as a false
 * return and a log message, not a crash.
 */
#include "engine/app/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Log.h"

namespace ink {
namespace {

TEST(SharedLibrary, BindsAFunctionOfALibraryOpenedOnDemand) {
  SharedLibrary libm("libm.so.6", "no maths");
  ASSERT_TRUE(libm.loaded());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libm.bind(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0), 1.0);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsLoggedAndBindsNothing) {
  LogCapture log;
  SharedLibrary missing("libinkwall-none.so.9", "the feature is off");
  EXPECT_FALSE(missing.loaded());
  void (*f)() = nullptr;
  EXPECT_FALSE(missing.bind(f, "anything"));
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(log.contains("libinkwall-none.so.9 cannot be loaded"));
  EXPECT_TRUE(log.contains("the feature is off"));

  SharedLibrary libm("libm.so.6", "no maths");
  // Here the library loads and only the function is missing. `f` stays null, and the message ends
  // with the text given to the constructor.
  EXPECT_FALSE(libm.bind(f, "inkwall_no_such_function"));
  EXPECT_TRUE(log.contains("libm.so.6 has no inkwall_no_such_function; no maths"));
}

}  // namespace
}  // namespace ink

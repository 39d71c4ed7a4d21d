// The Android build's entry, fed here by the embedded JVM instead of SDL's: the activity it finds
// plays the host's part for a whole boot, answering from its own Java thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/jni/AndroidHost.h"
#include "game/platform/jni/JniTestJvm.h"
#include "game/ui/LoadUI.h"
#include "scene/GameSession.h"

namespace {

using game::GameContext;

class AndroidHost : public ::testing::Test {
 protected:
  void TearDown() override {
    GameContext::hostActivity.reset();
    game::Platform_SDK::resetForTests();
  }
  ink::LogCapture log;
};

TEST_F(AndroidHost, TheAttachedActivityTakesTheBootFromConsentToTheMainScene) {
  JNIEnv* e = jnitest::env();
  jobject activity = e->NewObject(jnitest::activityClass, e->GetMethodID(jnitest::activityClass, "<init>", "()V"));
  ASSERT_TRUE(game::attachHostActivity(e, activity));
  e->DeleteLocalRef(activity);
  ASSERT_NE(GameContext::hostActivity, nullptr);
  jnitest::takeCalls();

  scene::BootOptions o;
  o.memoryPrefs = true;
  o.boot = true;
  o.host = "android";
  scene::GameSession session(std::move(o));
  ASSERT_TRUE(session.start());
  session.engine().runFrames(1);
  auto* load = session.engine().world().findObject("LoadUI")->getComponent<game::LoadUI>();
  ASSERT_TRUE(load->agreeMent->activeSelf());
  EXPECT_TRUE(jnitest::takeCalls().empty()) << "the host hears nothing before consent";

  load->clickGou();
  load->agreenBtn();
  // The activity answers FinishAnti from a Java thread; the bar then takes its hundred frames.
  EXPECT_EQ(jnitest::takeCalls(), std::vector<std::string>{"AfterGameInit()"});
  session.engine().runFrames(110);
  EXPECT_EQ(session.engine().world().activeScene(), "MainScene");
  EXPECT_NE(game::GameCentre::instance, nullptr);
  EXPECT_TRUE(log.contains("-------------加载"));
}

TEST_F(AndroidHost, NoActivityOrNoNativeEntryIsLogged) {
  JNIEnv* e = jnitest::env();
  EXPECT_FALSE(game::attachHostActivity(e, nullptr));
  EXPECT_FALSE(game::attachHostActivity(nullptr, nullptr));
  EXPECT_EQ(GameContext::hostActivity, nullptr);
  EXPECT_TRUE(log.contains("no JNI environment or no activity"));

  // An activity whose class declares no sendMessage still takes calls, and says answers cannot come.
  jclass objectClass = e->FindClass("java/lang/Object");
  jobject plain = e->NewObject(objectClass, e->GetMethodID(objectClass, "<init>", "()V"));
  EXPECT_TRUE(game::attachHostActivity(e, plain));
  EXPECT_NE(GameContext::hostActivity, nullptr);
  EXPECT_TRUE(log.contains("declares no native sendMessage"));
  EXPECT_FALSE(e->ExceptionCheck());
  e->DeleteLocalRef(plain);
  e->DeleteLocalRef(objectClass);
}

}  // namespace

// The JNI tests share the process's one JVM: it is created before the first test and never destroyed
// (a second JNI_CreateJavaVM fails even after DestroyJavaVM).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "game/platform/jni/JniHostActivity.h"
#include "game/platform/jni/JniTestJvm.h"

namespace jnitest {

// Null until JvmEnvironment::SetUp has run, so env() and takeCalls() must not be used before that.
JavaVM* vm = nullptr;
// A global reference, kept for the life of the process.
jclass activityClass = nullptr;

// A JNIEnv belongs to one thread, so the result must not be handed to another. GetEnv fails on a
// thread the JVM does not know yet, and that thread is then attached.
JNIEnv* env() {
  void* e = nullptr;
  if (vm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) vm->AttachCurrentThread(&e, nullptr);
  return static_cast<JNIEnv*>(e);
}

std::vector<std::string> takeCalls() {
  JNIEnv* e = jnitest::env();
  jmethodID take = e->GetStaticMethodID(jnitest::activityClass, "takeCalls", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(e->CallStaticObjectMethod(jnitest::activityClass, take));
  std::string all = game::fromJavaString(e, text);
  e->DeleteLocalRef(text);
  std::vector<std::string> calls;
  size_t start = 0;
  // "A()\nB()" gives two entries: the last piece ends at the text's size, which moves start past
  // it and stops the loop. Empty text gives an empty list rather than one empty call.
  while (!all.empty() && start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    calls.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return calls;
}

}  // namespace jnitest

namespace {

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Must stay alive until JNI_CreateJavaVM returns, because the options point into it.
    std::string classPath = std::string("-Djava.class.path=") + INKWALL_JNI_CLASSES;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-XX:-UsePerfData"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    // Must match the number of entries in options.
    args.nOptions = 3;
    args.options = options;
    JNIEnv* e = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&jnitest::vm, reinterpret_cast<void**>(&e), &args), JNI_OK);
    jclass local = e->FindClass("inkwall/test/RecordingActivity");
    ASSERT_NE(local, nullptr) << "RecordingActivity.class not found in " << INKWALL_JNI_CLASSES;
    // FindClass returns a local reference, which cannot be kept in a static.
    jnitest::activityClass = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    // Without the bound native entry the activity could record calls but not send its answers
    // back.
    ASSERT_TRUE(game::JniHostActivity::registerNatives(e, jnitest::activityClass));
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ink::Log::setConsole(false);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  // The environment's SetUp runs in here, so nothing earlier in main may touch the JVM.
  return RUN_ALL_TESTS();
}

#pragma once
#include <jni.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/HostActivity.h"

namespace game {

/// UTF-8 to Java's UTF-16 and back; malformed input becomes U+FFFD rather than failing.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
/// A Java string as UTF-8 ("" for null); `env` must belong to the calling thread.
std::string fromJavaString(JNIEnv* env, jstring text);

/// The host activity reached through JNI. The JVM is the process's one JVM (Android's, or the tests'
/// embedded one); the activity's class and each method id are looked up once and kept.
class JniHostActivity final : public HostActivity {
 public:
  /// Keeps a global reference to `activity`; `vm` must outlive this object.
  JniHostActivity(JavaVM* vm, jobject activity);
  ~JniHostActivity() override;
  JniHostActivity(const JniHostActivity&) = delete;
  JniHostActivity& operator=(const JniHostActivity&) = delete;

  /// Calls `void method(args)` on the activity; a missing method or a Java exception is logged.
  void call(std::string_view method, const std::vector<HostArg>& args) override;

  /// Binds the game's native entry point to `clazz`'s
  /// `static native void sendMessage(String target, String method, String arg)`; `arg` may be null.
  /// The entry may be called from any Java thread: it only queues the message for the next frame.
  static bool registerNatives(JNIEnv* env, jclass clazz);

 private:
  JNIEnv* env();
  jmethodID method(JNIEnv* env, std::string_view name, const std::string& signature);
  /// Logs and clears a pending Java exception; true when there was one.
  static bool logException(JNIEnv* env, std::string_view during);

  JavaVM* vm_;
  jobject activity_ = nullptr;
  jclass class_ = nullptr;
  // Keyed by name + signature; a method that is missing is remembered as nullptr.
  std::map<std::string, jmethodID, std::less<>> methods_;
};

}  // namespace game

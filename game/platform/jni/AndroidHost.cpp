/*
 * Links the Java activity and the game in both directions: outgoing calls go through a
 * JniHostActivity stored in GameContext, and answers come back through a native method registered
 * on the activity's class. With the "android" host this has to run before
 * installPlatformImplementation, which reads the stored activity.
 */
#include "game/platform/jni/AndroidHost.h"

#include <memory>

#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/jni/JniHostActivity.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace game {
namespace {
constexpr const char* kTag = "JNI";
}  // namespace

bool attachHostActivity(JNIEnv* env, jobject activity) {
  JavaVM* vm = nullptr;
  if (!env || !activity || env->GetJavaVM(&vm) != JNI_OK) {
    ink::Log::error(kTag, "no JNI environment or no activity; the game runs without its host");
    return false;
  }
  // The VM is handed over rather than env, because a JNIEnv is valid only on its own thread.
  GameContext::hostActivity = std::make_shared<JniHostActivity>(vm, activity);
  jclass clazz = env->GetObjectClass(activity);
  const bool bound = JniHostActivity::registerNatives(env, clazz);
  env->DeleteLocalRef(clazz);
  if (!bound) ink::Log::error(kTag, "the activity declares no native sendMessage; host answers cannot reach the game");
  return true;
}

#ifdef __ANDROID__
bool attachSdlHostActivity() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  const bool attached = attachHostActivity(env, activity);
  // SDL hands out a local reference; the host activity keeps its own global one.
  if (env && activity) env->DeleteLocalRef(activity);
  return attached;
}
#endif

}  // namespace game

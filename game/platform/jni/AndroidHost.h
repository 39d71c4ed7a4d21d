#pragma once
#include <jni.h>

namespace game {

/// Makes the host activity `activity` (a reference valid on the calling thread, whose `env` this is)
/// GameContext::hostActivity, and binds the game's native entry to the activity's class, which
/// declares `static native void sendMessage(String target, String method, String arg)`.
/// False, with a log line, when there is no activity; an entry that cannot be bound is logged (the
/// calls still go out, but the host's answers cannot come back).
bool attachHostActivity(JNIEnv* env, jobject activity);

#ifdef __ANDROID__
/// Inside the Android host: attachHostActivity with SDL's JNI environment and current activity.
bool attachSdlHostActivity();
#endif

}  // namespace game

#pragma once
#include <jni.h>

namespace jnitest {

/// The process's one JVM, with inkwall.test.RecordingActivity loaded and its native entry bound.
extern JavaVM* vm;
extern jclass activityClass;
/// The calling thread's environment (attached on first use).
JNIEnv* env();

}  // namespace jnitest

#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace jnitest {

/// The process's one JVM, with inkwall.test.RecordingActivity loaded and its native entry bound.
extern JavaVM* vm;
extern jclass activityClass;
/// The calling thread's environment (attached on first use).
JNIEnv* env();
/// What the recording activity saw since the last look, one call a line.
std::vector<std::string> takeCalls();

}  // namespace jnitest

/*
 * Carries the game's calls to the Java activity and Java's messages back to the game. An outgoing
 * call derives a JNI signature from its argument types, finds the method through a cache, converts
 * the arguments and invokes it, then logs and clears any Java exception. An incoming sendMessage
 * is converted to UTF-8 and queued with postHostMessage. Both directions share the text
 * converters, which put U+FFFD in place of malformed input instead of failing.
 */
#include "game/platform/jni/JniHostActivity.h"

#include "engine/app/Log.h"
#include "game/platform/HostMessages.h"

namespace game {
namespace {

constexpr const char* kTag = "JNI";
constexpr char32_t kReplacement = 0xFFFD;

// Expects a value up to 0x10FFFF. The lead byte encodes the length and each later byte carries six
// bits: U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One code point from `text` at `i` (advanced past it); kReplacement for a malformed sequence.
char32_t nextCodePoint(std::string_view text, size_t& i) {
  // The caller ensures i < text.size(). At least one byte is consumed per call, so the loop in
  // utf8ToUtf16 ends even on malformed text.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is rejected
  // as overlong.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so decoding resumes there: E2 41 gives
    // U+FFFD and then "A".
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

// 'Z' and 'I' are real JNI codes, but 'S' is a local mark for a string, which call() expands to
// the class name; in JNI itself S means short.
char sigOf(const HostArg& arg) {
  if (std::holds_alternative<bool>(arg)) return 'Z';
  if (std::holds_alternative<int32_t>(arg)) return 'I';
  return 'S';
}

void JNICALL nativeSendMessage(JNIEnv* env, jclass, jstring target, jstring method, jstring arg) {
  // Any Java thread: convert and queue only; the game thread checks and logs at delivery.
  std::optional<std::string> text;
  // A Java null stays an empty optional while an empty Java string becomes empty text, so the two
  // remain distinct.
  if (arg) text = fromJavaString(env, arg);
  postHostMessage(fromJavaString(env, target), fromJavaString(env, method), std::move(text));
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = nextCodePoint(text, i);
    if (c >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The length test precedes the read of text[i + 1]; a high surrogate at the very end falls
    // through to the replacement branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string fromJavaString(JNIEnv* env, jstring text) {
  if (!text) return {};
  // UTF-16 rather than GetStringUTFChars: Java's "modified UTF-8" is not UTF-8 past the BMP.
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    // Further JNI calls must not be made while an exception is pending.
    env->ExceptionClear();
    return {};
  }
  std::string out = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), size_t(length)));
  env->ReleaseStringChars(text, chars);
  return out;
}

JniHostActivity::JniHostActivity(JavaVM* vm, jobject activity) : vm_(vm) {
  JNIEnv* e = env();
  if (!e || !activity) {
    ink::Log::error(kTag, "no JVM or no activity; host calls will be skipped");
    return;
  }
  // The incoming reference may be local, tied to one thread and frame; global ones last until the
  // destructor deletes them.
  activity_ = e->NewGlobalRef(activity);
  jclass local = e->GetObjectClass(activity);
  class_ = static_cast<jclass>(e->NewGlobalRef(local));
  e->DeleteLocalRef(local);
}

JniHostActivity::~JniHostActivity() {
  JNIEnv* e = env();
  if (!e) return;
  if (class_) e->DeleteGlobalRef(class_);
  if (activity_) e->DeleteGlobalRef(activity_);
}

// Looked up on each use instead of stored, since every thread has its own JNIEnv.
JNIEnv* JniHostActivity::env() {
  if (!vm_) return nullptr;
  void* e = nullptr;
  jint state = vm_->GetEnv(&e, JNI_VERSION_1_6);
  if (state == JNI_EDETACHED) {
    // The game thread stays attached for the rest of the run, as Android's main thread is.
    if (vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
  } else if (state != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(e);
}

jmethodID JniHostActivity::method(JNIEnv* e, std::string_view name, const std::string& signature) {
  std::string key = std::string(name) + signature;
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  jmethodID id = e->GetMethodID(class_, std::string(name).c_str(), signature.c_str());
  if (!id) logException(e, "looking up " + std::string(name) + signature);
  // A failed lookup is cached as null too, so its Java exception is logged once, though call()
  // still reports each skipped call. The signature in the key keeps overloads apart.
  methods_.emplace(std::move(key), id);
  return id;
}

bool JniHostActivity::logException(JNIEnv* e, std::string_view during) {
  if (!e->ExceptionCheck()) return false;
  jthrowable thrown = e->ExceptionOccurred();
  // Cleared before the lookups below, which may not run with an exception pending.
  e->ExceptionClear();
  std::string what = "unknown exception";
  if (jclass throwable = e->FindClass("java/lang/Throwable")) {
    jmethodID toString = e->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = toString ? static_cast<jstring>(e->CallObjectMethod(thrown, toString)) : nullptr;
    // The lookup or toString() itself may have thrown; that second exception is discarded and the
    // default text stays.
    if (e->ExceptionCheck()) {
      e->ExceptionClear();
    } else if (text) {
      what = fromJavaString(e, text);
    }
    if (text) e->DeleteLocalRef(text);
    e->DeleteLocalRef(throwable);
  } else {
    e->ExceptionClear();
  }
  e->DeleteLocalRef(thrown);
  ink::Log::error(kTag, "Java exception while " + std::string(during) + ": " + what);
  return true;
}

void JniHostActivity::call(std::string_view name, const std::vector<HostArg>& args) {
  JNIEnv* e = env();
  if (!e || !activity_) {
    ink::Log::error(kTag, "host call " + describeHostCall(name, args) + " skipped: no host activity");
    return;
  }
  std::string signature = "(";
  for (const auto& arg : args) signature += sigOf(arg) == 'S' ? std::string("Ljava/lang/String;") : std::string(1, sigOf(arg));
  // A bool and a string give "(ZLjava/lang/String;)V". The Java method must return void and match
  // these types exactly to be found.
  signature += ")V";
  jmethodID id = method(e, name, signature);
  if (!id) {
    ink::Log::error(kTag, "host call " + describeHostCall(name, args) + " skipped: the activity has no method " +
                              std::string(name) + signature);
    return;
  }
  std::vector<jvalue> values(args.size());
  // Collected for explicit deletion, because a native thread that stays attached would otherwise
  // pile up local references.
  std::vector<jobject> locals;
  for (size_t i = 0; i < args.size(); ++i) {
    if (const bool* b = std::get_if<bool>(&args[i])) {
      values[i].z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const int32_t* n = std::get_if<int32_t>(&args[i])) {
      values[i].i = *n;
    } else {
      std::u16string text = utf8ToUtf16(std::get<std::string>(args[i]));
      jstring s = e->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
      if (!s) {
        logException(e, "making a string for " + std::string(name));
        for (jobject o : locals) e->DeleteLocalRef(o);
        return;
      }
      locals.push_back(s);
      values[i].l = s;
    }
  }
  e->CallVoidMethodA(activity_, id, values.data());
  // Clears what the Java method threw, so the next JNI call can proceed; the caller is not told.
  logException(e, "calling " + describeHostCall(name, args));
  for (jobject o : locals) e->DeleteLocalRef(o);
}

bool JniHostActivity::registerNatives(JNIEnv* e, jclass clazz) {
  JNINativeMethod entry{const_cast<char*>("sendMessage"),
                        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                        reinterpret_cast<void*>(&nativeSendMessage)};
  if (e->RegisterNatives(clazz, &entry, 1) == JNI_OK) return true;
  logException(e, "registering the native entry point sendMessage");
  return false;
}

}  // namespace game

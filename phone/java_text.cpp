/*
 * Measures and draws text through static Java methods and caches the drawn pictures by text, font
 * and pixel size. The first request for a picture asks Java and stores the outcome, failure
 * included; later requests are answered from the cache. Each request stamps its entry with the
 * current frame number, and endFrame advances that number and drops entries left unused too long,
 * so the cache is trimmed only if endFrame keeps being called.
 */
#include "phone/java_text.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/jni_bridge.h"

namespace klondike::phone {

namespace {

// A Java string of utf8 (null when the VM refuses it). Modified UTF-8 differs from UTF-8 only
// in NUL and characters beyond the basic plane, which the game's texts do not use.
jstring javaString(JNIEnv* env, const std::string& utf8) {
    return env->NewStringUTF(utf8.c_str());
}

// Clears what a Java method threw; true if it threw.
bool threw(JNIEnv* env) {
    // Tested before the result is touched, since few JNI calls are allowed while an exception is
    // pending.
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

}  // namespace

engine::Size JavaText::measure(const std::string& utf8, const std::string& font, float size) {
    engine::Context* context = engine::Context::currentOrNull();
    const float scale = context != nullptr ? context->contentScaleFactor() : 1.0f;
    // Java measures in whole pixels, at least 1, and the result is divided back by the scale: size
    // 20 at scale 2 is measured at 40, and 130 x 48 pixels come back as 65 x 24.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    engine::JniMethodInfo info;
    if (!engine::getStaticMethodInfo(info, kClass, "measure",
                                     "(Ljava/lang/String;Ljava/lang/String;I)[F")) {
        return {};
    }
    JNIEnv* env = info.env;
    jstring text = javaString(env, utf8);
    jstring family = javaString(env, font);
    auto* result = static_cast<jfloatArray>(
        env->CallStaticObjectMethod(info.classID, info.methodID, text, family, pixelSize));
    engine::Size measured;
    // The order matters: the exception is cleared first, then null is ruled out, and only then is
    // the length read.
    if (!threw(env) && result != nullptr && env->GetArrayLength(result) >= 2) {
        jfloat wh[2];
        env->GetFloatArrayRegion(result, 0, 2, wh);
        measured = engine::Size(wh[0] / scale, wh[1] / scale);
    }
    for (jobject local : {static_cast<jobject>(result), static_cast<jobject>(text),
                          static_cast<jobject>(family), static_cast<jobject>(info.classID)}) {
        if (local != nullptr) {
            env->DeleteLocalRef(local);
        }
    }
    return measured;
}

// The pointer leads into the cache entry, so it must not be kept past the endFrame that drops the
// entry.
const engine::Picture* JavaText::get(const std::string& utf8, const std::string& font,
                                     int pixelSize) {
    auto [it, added] = entries_.try_emplace(std::make_tuple(utf8, font, pixelSize));
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    if (!added) {
        return entry.empty ? nullptr : &entry.picture;
    }
    // Marked empty before Java is asked, so every failure below is remembered and the same text is
    // not tried again while its entry lasts.
    entry.empty = true;
    engine::JniMethodInfo info;
    if (utf8.empty() || !engine::getStaticMethodInfo(info, kClass, "draw",
                                                     "(Ljava/lang/String;Ljava/lang/String;I)[I")) {
        return nullptr;
    }
    JNIEnv* env = info.env;
    jstring text = javaString(env, utf8);
    jstring family = javaString(env, font);
    auto* result = static_cast<jintArray>(
        env->CallStaticObjectMethod(info.classID, info.methodID, text, family, pixelSize));
    // {width, height, then width x height ARGB pixels, row after row from the top}.
    const jsize length = !threw(env) && result != nullptr ? env->GetArrayLength(result) : 0;
    if (length >= 2) {
        jint size[2];
        env->GetIntArrayRegion(result, 0, 2, size);
        // Negative sides become 0 before the cast, which would otherwise make them enormous.
        const auto count =
            static_cast<size_t>(std::max(0, size[0])) * static_cast<size_t>(std::max(0, size[1]));
        // The length must fit exactly: a 3 x 2 picture needs 2 + 6 = 8 numbers.
        if (count > 0 && static_cast<size_t>(length) == count + 2) {
            engine::Picture& picture = entry.picture;
            picture.width = size[0];
            picture.height = size[1];
            picture.pixels.resize(count);
            env->GetIntArrayRegion(result, 2, static_cast<jsize>(count),
                                   reinterpret_cast<jint*>(picture.pixels.data()));
            for (uint32_t& p : picture.pixels) {
                const uint32_t a = p >> 24;
                // Only the alpha survives, copied to all four bytes: 0x80123456 becomes
                // 0x80808080.
                p = a << 24 | a << 16 | a << 8 | a;  // white, premultiplied
            }
            entry.empty = false;
        }
    }
    for (jobject local : {static_cast<jobject>(result), static_cast<jobject>(text),
                          static_cast<jobject>(family), static_cast<jobject>(info.classID)}) {
        if (local != nullptr) {
            env->DeleteLocalRef(local);
        }
    }
    return entry.empty ? nullptr : &entry.picture;
}

void JavaText::endFrame() {
    ++frame_;
    // An entry used in the frame just ended has an age of 1 here, and it goes once its age exceeds
    // kKeptFrames.
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kKeptFrames; });
}

}  // namespace klondike::phone

/*
 * Binds the static native methods of the app's Java class to one PhoneGame kept in a
 * function-local static. registerNativeMethods pairs each Java name and signature with a function
 * here; from then on create builds the game, destroy drops it, and the calls between pass their
 * converted arguments on if a game exists. A seed waits in a second static until the next create
 * takes it.
 */
#include "phone/native_methods.h"

#include <memory>
#include <string>

#include "engine/log.h"
#include "phone/phone_game.h"

namespace klondike::phone {

namespace {

// The game of the app's activity, between create and destroy. Every call comes on the GL thread.
std::unique_ptr<PhoneGame>& game() {
    static std::unique_ptr<PhoneGame> current;
    return current;
}

// The seed of the next create (setSeed), for repeatable deals.
std::optional<uint64_t>& nextSeed() {
    static std::optional<uint64_t> seed;
    return seed;
}

// Copies the characters out, so the result stays valid after the VM's buffer is released. A null
// text gives an empty string.
std::string toString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Null means the VM could not supply the characters, so there is nothing to release on this
    // path.
    if (chars == nullptr) {
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

engine::Platform platformOf(jint family) {
    switch (family) {
        case 0:
            return engine::Platform::Android;
        case 1:
            return engine::Platform::iPhone;
        case 2:
            return engine::Platform::iPad;
        default:
            return engine::Platform::Other;
    }
}

void JNICALL setSeed(JNIEnv*, jclass, jlong seed) {
    // The bits are kept, not the sign: -1 becomes the largest 64-bit seed. A second call before
    // create replaces the first.
    nextSeed() = static_cast<uint64_t>(seed);
}

void JNICALL create(JNIEnv* env, jclass, jstring assets, jstring store, jstring cache, jint family,
                    jstring language) {
    PhoneStart start;
    start.assetDir = toString(env, assets);
    start.storeDir = toString(env, store);
    start.cacheDir = toString(env, cache);
    start.platform = platformOf(family);
    // Only the exact text "ja" picks Japanese; "ja-JP", an empty text or null gives English.
    start.language =
        toString(env, language) == "ja" ? engine::Language::Japanese : engine::Language::English;
    // Taking the seed empties the slot, so it serves one create; the next one without a setSeed
    // gets none.
    start.seed = std::exchange(nextSeed(), std::nullopt);
    // A game left from an earlier create is destroyed here, after the new one has been built.
    game() = std::make_unique<PhoneGame>(std::move(start));
}

void JNICALL surfaceCreated(JNIEnv*, jclass) {
    if (game()) {
        game()->surfaceCreated();
    }
}

void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (game()) {
        game()->surfaceChanged(width, height);
    }
}

jboolean JNICALL drawFrame(JNIEnv*, jclass, jlong frameTimeNanos) {
    // Nanoseconds become seconds: 2,500,000,000 is passed on as 2.5. With no game the answer is
    // false, the same as for an unchanged picture.
    return game() && game()->drawFrame(static_cast<double>(frameTimeNanos) * 1e-9) ? JNI_TRUE
                                                                                   : JNI_FALSE;
}

void JNICALL touch(JNIEnv*, jclass, jint phase, jint pointer, jfloat x, jfloat y) {
    // The range must be checked before the cast, since TouchPhase has just the values 0 to 3; a
    // phase of 4 is dropped.
    if (game() && phase >= 0 && phase <= 3) {
        game()->touch(static_cast<TouchPhase>(phase), pointer, x, y);
    }
}

jboolean JNICALL backKey(JNIEnv*, jclass) {
    // False without a game too, which leaves the back key to the app.
    return game() && game()->backKey() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL pause(JNIEnv*, jclass) {
    if (game()) {
        game()->pause();
    }
}

void JNICALL resume(JNIEnv*, jclass) {
    if (game()) {
        game()->resume();
    }
}

void JNICALL contextLost(JNIEnv*, jclass) {
    if (game()) {
        game()->contextLost();
    }
}

void JNICALL destroy(JNIEnv*, jclass) {
    game().reset();
}

// JNINativeMethod's name and signature are char* in the JDK's jni.h, const char* in Android's.
template <typename Name>
JNINativeMethod method(const char* name, const char* signature, void* function) {
    return JNINativeMethod{const_cast<Name>(name), const_cast<Name>(signature), function};
}

}  // namespace

bool registerNativeMethods(JNIEnv* env) {
    using Name = decltype(JNINativeMethod::name);
    // Each signature must agree with the C++ parameters after the first two: "(IIFF)V" is touch's
    // phase, pointer, x and y. The void* cast hides a mismatch from the compiler.
    const JNINativeMethod methods[] = {
        method<Name>("setSeed", "(J)V", reinterpret_cast<void*>(&setSeed)),
        method<Name>("create",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;)V",
                     reinterpret_cast<void*>(&create)),
        method<Name>("surfaceCreated", "()V", reinterpret_cast<void*>(&surfaceCreated)),
        method<Name>("surfaceChanged", "(II)V", reinterpret_cast<void*>(&surfaceChanged)),
        method<Name>("drawFrame", "(J)Z", reinterpret_cast<void*>(&drawFrame)),
        method<Name>("touch", "(IIFF)V", reinterpret_cast<void*>(&touch)),
        method<Name>("backKey", "()Z", reinterpret_cast<void*>(&backKey)),
        method<Name>("pause", "()V", reinterpret_cast<void*>(&pause)),
        method<Name>("resume", "()V", reinterpret_cast<void*>(&resume)),
        method<Name>("contextLost", "()V", reinterpret_cast<void*>(&contextLost)),
        method<Name>("destroy", "()V", reinterpret_cast<void*>(&destroy)),
    };
    jclass host = env->FindClass(kNativeGameClass);
    if (host == nullptr) {
        // A failed FindClass leaves a Java exception pending; it is cleared so that the caller can
        // go on using env.
        env->ExceptionClear();
        engine::systemLog(engine::kLogError, "main", "no class %s: no native methods",
                          kNativeGameClass);
        return false;
    }
    const jint status = env->RegisterNatives(host, methods, static_cast<jint>(std::size(methods)));
    // Released before the status is looked at, so both outcomes free the reference.
    env->DeleteLocalRef(host);
    if (status != JNI_OK) {
        env->ExceptionClear();
        engine::systemLog(engine::kLogError, "main", "the native methods of %s were refused",
                          kNativeGameClass);
        return false;
    }
    return true;
}

}  // namespace klondike::phone

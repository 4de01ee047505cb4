/*
 * Passes each sound request to a static Java method through one helper, which finds the method,
 * converts the arguments, makes the call and clears what it threw. No state is kept here; a failed
 * call yields 0, which reads as "not playing" or "no effect". In every call the signature, result
 * kind and argument order must agree, because JNI reads the raw values by the signature alone.
 */
#include "phone/java_audio.h"

#include <initializer_list>
#include <vector>

#include "engine/jni_bridge.h"

namespace klondike::phone {

namespace {

// One argument of a call: a string (made a Java string for the call) or a primitive.
struct Argument {
    // Not owned: the string must live until the call is made. Null marks a primitive held in
    // value.
    const std::string* text = nullptr;
    jvalue value{};
};

Argument text(const std::string& s) {
    Argument a;
    a.text = &s;
    return a;
}
Argument flag(bool b) {
    Argument a;
    // jvalue is a union, so the member written must be the one the signature names: z for Z, f for
    // F.
    a.value.z = b ? JNI_TRUE : JNI_FALSE;
    return a;
}
Argument number(float f) {
    Argument a;
    a.value.f = f;
    return a;
}

// Must match the signature's return letter: V, Z or I.
enum class Result { Void, Boolean, Int };

// Calls the static method of klondike.host.Sound; its result as a jint (0 when there is none,
// the method is missing or it threw).
jint call(const char* method, const char* signature, Result result,
          std::initializer_list<Argument> arguments) {
    engine::JniMethodInfo info;
    if (!engine::getStaticMethodInfo(info, JavaAudio::kClass, method, signature)) {
        return 0;
    }
    JNIEnv* env = info.env;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    for (const Argument& a : arguments) {
        jvalue v = a.value;
        if (a.text != nullptr) {
            v.l = env->NewStringUTF(a.text->c_str());
            // Remembered for release after the call; on a native thread that never returns to
            // Java, local references would otherwise pile up.
            locals.push_back(v.l);
        }
        values.push_back(v);
    }
    jint out = 0;
    switch (result) {
        case Result::Void:
            env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
            break;
        case Result::Boolean:
            out = env->CallStaticBooleanMethodA(info.classID, info.methodID, values.data());
            break;
        case Result::Int:
            out = env->CallStaticIntMethodA(info.classID, info.methodID, values.data());
            break;
    }
    // Few JNI calls are allowed while an exception is pending, and the result of a call that threw
    // means nothing.
    if (env->ExceptionCheck() == JNI_TRUE) {
        env->ExceptionClear();
        out = 0;
    }
    for (jobject local : locals) {
        env->DeleteLocalRef(local);
    }
    env->DeleteLocalRef(info.classID);
    return out;
}

}  // namespace

void JavaAudio::playMusic(const std::string& file, bool loop) {
    call("playMusic", "(Ljava/lang/String;Z)V", Result::Void, {text(file), flag(loop)});
}

void JavaAudio::stopMusic(bool release) {
    call("stopMusic", "(Z)V", Result::Void, {flag(release)});
}

bool JavaAudio::isMusicPlaying() {
    return call("isMusicPlaying", "()Z", Result::Boolean, {}) != 0;
}

void JavaAudio::setMusicVolume(float volume) {
    call("setMusicVolume", "(F)V", Result::Void, {number(volume)});
}

void JavaAudio::setEffectsVolume(float volume) {
    call("setEffectsVolume", "(F)V", Result::Void, {number(volume)});
}

void JavaAudio::preloadEffect(const std::string& file) {
    call("preloadEffect", "(Ljava/lang/String;)V", Result::Void, {text(file)});
}

unsigned JavaAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    const jint id = call("playEffect", "(Ljava/lang/String;ZFFF)I", Result::Int,
                         {text(file), flag(loop), number(pitch), number(pan), number(gain)});
    // A negative id would turn into a huge unsigned number (-1 into 4294967295), so whatever is
    // not positive becomes 0.
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

void JavaAudio::stopAllEffects() {
    call("stopAllEffects", "()V", Result::Void, {});
}

}  // namespace klondike::phone

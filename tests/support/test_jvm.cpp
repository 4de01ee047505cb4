/*
 * Runs a JVM inside the test process and lets tests ask a Java host class what it recorded or
 * returned. The two call helpers take their JNIEnv from the engine's bridge but look up and call
 * the class through plain JNI. A class that cannot be found becomes a test failure plus a fallback
 * value, not a crash.
 */
#include "tests/support/test_jvm.h"

#include <gtest/gtest.h>

#include "engine/jni_bridge.h"

namespace klondike::testing {

JavaVM* testVM() {
    // The initializer runs once, so a failed start is remembered as null and not retried.
    static JavaVM* vm = [] {
        // Must outlive JNI_CreateJavaVM, because the option holds a pointer into this string's
        // buffer.
        std::string classPath = std::string("-Djava.class.path=") + KLONDIKE_HOST_JAR;
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* jni = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&jni), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

namespace {

// The host class through plain JNI (not through the bridge under test).
jclass findHost(JNIEnv* jni, const char* className) {
    jclass host = jni->FindClass(className);
    // FindClass leaves an exception pending on failure; uncleared, it would disturb later JNI
    // calls and make exceptionPending() return true.
    if (host == nullptr) {
        jni->ExceptionClear();
        ADD_FAILURE() << "host class " << className << " not found";
    }
    return host;
}

}  // namespace

std::vector<std::string> callStringArrayMethod(const char* className, const char* method) {
    std::vector<std::string> out;
    JNIEnv* jni = engine::env();
    jclass host = findHost(jni, className);
    if (host == nullptr) {
        return out;
    }
    jmethodID id = jni->GetStaticMethodID(host, method, "()[Ljava/lang/String;");
    auto strings = static_cast<jobjectArray>(jni->CallStaticObjectMethod(host, id));
    for (jsize i = 0; i < jni->GetArrayLength(strings); ++i) {
        auto string = static_cast<jstring>(jni->GetObjectArrayElement(strings, i));
        const char* text = jni->GetStringUTFChars(string, nullptr);
        // Copies the characters, so the JNI buffer can be released next.
        out.emplace_back(text);
        jni->ReleaseStringUTFChars(string, text);
        // Freed on each pass so that local references don't pile up with the array's length.
        jni->DeleteLocalRef(string);
    }
    jni->DeleteLocalRef(strings);
    jni->DeleteLocalRef(host);
    return out;
}

int callIntMethod(const char* className, const char* method) {
    JNIEnv* jni = engine::env();
    jclass host = findHost(jni, className);
    if (host == nullptr) {
        // A method may also return -1; only the failure recorded by findHost tells the two apart.
        return -1;
    }
    jmethodID id = jni->GetStaticMethodID(host, method, "()I");
    const jint value = jni->CallStaticIntMethod(host, id);
    jni->DeleteLocalRef(host);
    return value;
}

bool exceptionPending() {
    JNIEnv* jni = engine::env();
    return jni != nullptr && jni->ExceptionCheck() == JNI_TRUE;
}

}  // namespace klondike::testing

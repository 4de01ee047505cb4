/*
 * Calls static Java methods by class name from native threads. setJavaVM() has to come first, as
 * env() gives null without a VM. callStaticVoidMethod() relies on getStaticMethodInfo(), which
 * takes the thread's environment, looks for the class among those kept and then with FindClass,
 * and finds the method. On Android, FindClass in a thread attached from native code does not see
 * the application's own classes, so keepClass() is to be called for them beforehand on a thread
 * that does.
 */
#include "engine/jni_bridge.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// The process's VM; JNI allows one per process, so this is process-wide by nature.
JavaVM* gJavaVM = nullptr;

// Detaches a thread that the bridge attached, when that thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// Filled only by env() when it attaches the thread itself; a thread attached elsewhere is not
// detached here.
thread_local ThreadAttachment tAttachment;

// Classes kept by keepClass, as global references by name.
std::mutex gKeptMutex;
// Callers hold gKeptMutex while they use the map.
std::map<std::string, jclass>& keptClasses() {
    static std::map<std::string, jclass> kept;
    return kept;
}

// Attaches the calling thread. Android's jni.h takes the environment as JNIEnv**, the JDK's as
// void**: the member's own parameter type is deduced, so that both compile.
template <typename EnvPointer>
jint attachCurrentThread(jint (JavaVM::*attach)(EnvPointer, void*), JavaVM* vm, JNIEnv** env) {
    return (vm->*attach)(reinterpret_cast<EnvPointer>(env), nullptr);
}

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* jni) {
    if (jni->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    jni->ExceptionClear();
    return true;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    gJavaVM = vm;
}

JavaVM* javaVM() {
    return gJavaVM;
}

bool keepClass(JNIEnv* jni, const char* className) {
    if (jni == nullptr || className == nullptr) {
        return false;
    }
    jclass found = jni->FindClass(className);
    // The exception is cleared first, whatever found is: most JNI calls are not allowed while one
    // is pending.
    if (clearException(jni) || found == nullptr) {
        return false;
    }
    // The local reference is good only in this thread and native call; a global one works in other
    // threads until it is deleted.
    auto global = static_cast<jclass>(jni->NewGlobalRef(found));
    jni->DeleteLocalRef(found);
    if (global == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(gKeptMutex);
    jclass& slot = keptClasses()[className];
    // A name kept before gives up its old reference; a new entry starts as null.
    if (slot != nullptr) {
        jni->DeleteGlobalRef(slot);
    }
    slot = global;
    return true;
}

void forgetClasses(JNIEnv* jni) {
    std::lock_guard<std::mutex> lock(gKeptMutex);
    for (auto& [name, global] : keptClasses()) {
        if (jni != nullptr) {
            jni->DeleteGlobalRef(global);
        }
    }
    keptClasses().clear();
}

JNIEnv* env() {
    if (gJavaVM == nullptr) {
        return nullptr;
    }
    void* found = nullptr;
    const jint status = gJavaVM->GetEnv(&found, kJniVersion);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(found);
    }
    // Only a detached thread is attached; another status, such as an unsupported JNI version, ends
    // in null.
    if (status != JNI_EDETACHED) {
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (attachCurrentThread(&JavaVM::AttachCurrentThread, gJavaVM, &attached) != JNI_OK) {
        return nullptr;
    }
    // The thread stays attached until it ends, so its later calls return at JNI_OK above.
    tAttachment.vm = gJavaVM;
    return attached;
}

bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* method,
                         const char* signature) {
    // Emptied first, so a failed lookup leaves nothing of an earlier one. After success the caller
    // owns the local reference in classID and deletes it.
    info = JniMethodInfo{};
    JNIEnv* jni = env();
    if (jni == nullptr || className == nullptr || method == nullptr || signature == nullptr) {
        return false;
    }
    jclass found = nullptr;
    {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        auto kept = keptClasses().find(className);
        if (kept != keptClasses().end()) {
            // A local reference of its own keeps the class usable after the lock is released, even
            // if forgetClasses() runs meanwhile, and is deleted just like one from FindClass.
            found = static_cast<jclass>(jni->NewLocalRef(kept->second));
        }
    }
    if (found == nullptr) {
        found = jni->FindClass(className);
    }
    if (clearException(jni) || found == nullptr) {
        if (found != nullptr) {
            jni->DeleteLocalRef(found);
        }
        return false;
    }
    jmethodID id = jni->GetStaticMethodID(found, method, signature);
    if (clearException(jni) || id == nullptr) {
        jni->DeleteLocalRef(found);
        return false;
    }
    info = JniMethodInfo{jni, found, id};
    return true;
}

bool callStaticVoidMethod(const char* className, const char* method) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, method, "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // An exception thrown by the Java method is dropped and the result is still true: it says that
    // the method was found and called, not that it succeeded.
    clearException(info.env);
    // An attached native thread has no return to Java that would free local references, so they
    // would pile up.
    info.env->DeleteLocalRef(info.classID);
    return true;
}

bool callStaticVoidMethod(const char* className, const char* method, bool argument) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, method, "(Z)V")) {
        return false;
    }
    jvalue value;
    value.z = argument ? JNI_TRUE : JNI_FALSE;
    // This form takes the arguments as an array of jvalue, here a single one, which matches the
    // one boolean in "(Z)V".
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, &value);
    clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace engine

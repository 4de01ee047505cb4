#pragma once

#include <jni.h>

namespace engine {

// The native-call bridge to the Java host. The bridge never starts a VM: the host (or a test)
// hands it one with setJavaVM. Without one, every lookup fails quietly.

// A looked-up static method. classID is a local reference that the caller deletes
// (env->DeleteLocalRef) after the call; the call helpers below do that themselves.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Installs the process's Java VM (null: none).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// Looks className up now (from JNI_OnLoad, whose thread sees the app's class loader) and keeps
// it as a global reference, so that later lookups find it from any thread: a native thread
// attached to the VM sees only the system's class loader, where an app's classes are missing.
// False, with nothing pending, when the class is missing.
bool keepClass(JNIEnv* env, const char* className);
// Forgets the kept classes (the VM is going).
void forgetClasses(JNIEnv* env);

// The calling thread's JNI environment, attaching the thread to the VM when needed (it is
// detached again when the thread ends). Null when no VM is installed or attaching fails.
JNIEnv* env();

// Looks up a static method; className uses slashes ("org/example/Name"), a kept class first.
// False, with no Java
// exception left pending and no reference held, when the class or method is missing or there
// is no VM.
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* method,
                         const char* signature);

// Looks up and calls a static void method with no argument ("()V") or one boolean ("(Z)V"),
// then releases the class reference. An exception thrown by the method is cleared. Returns
// whether the method was found and called.
bool callStaticVoidMethod(const char* className, const char* method);
bool callStaticVoidMethod(const char* className, const char* method, bool argument);

}  // namespace engine

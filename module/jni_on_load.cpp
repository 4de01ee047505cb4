// The entry point the Android runtime calls when the host application loads the native module.
#include <jni.h>

#include "engine/jni_bridge.h"
#include "game/startup/native_start.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::setJavaVM(vm);
    klondike::nativeStart();
    return JNI_VERSION_1_6;
}

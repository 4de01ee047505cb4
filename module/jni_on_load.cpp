// The entry point the Android runtime calls when the host application loads the native module.
#include <jni.h>

#include "engine/jni_bridge.h"
#include "game/app/app_platform.h"
#include "game/startup/native_start.h"
#include "module/android_log.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::setJavaVM(vm);
    klondike::useAndroidLog();
    klondike::nativeStart();
    // The host class is looked up here, on the thread of the app's class loader, so that the
    // game's calls find it from whatever thread they come (an attached native thread sees only
    // the system's class loader). Without it the calls are skipped, as without a host.
    if (JNIEnv* env = engine::env()) {
        engine::keepClass(env, klondike::kHostActivityClass);
    }
    return JNI_VERSION_1_6;
}

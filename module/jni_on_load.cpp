// The entry point the Android runtime calls when the host application loads the native module.
#include <jni.h>

#include "engine/jni_bridge.h"
#include "game/app/app_platform.h"
#include "game/startup/native_start.h"
#include "module/android_log.h"
#include "phone/java_audio.h"
#include "phone/java_text.h"
#include "phone/native_methods.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::setJavaVM(vm);
    klondike::useAndroidLog();
    klondike::nativeStart();
    JNIEnv* env = engine::env();
    if (env == nullptr) {
        return JNI_VERSION_1_6;  // a VM that gives no environment: nothing to register with
    }
    // The classes the game calls are looked up here, on the thread of the app's class loader,
    // so that the calls find them from whatever thread they come (an attached native thread
    // sees only the system's class loader). A class the app lacks leaves its calls skipped.
    for (const char* name : {klondike::kHostActivityClass, klondike::phone::JavaText::kClass,
                             klondike::phone::JavaAudio::kClass}) {
        engine::keepClass(env, name);
    }
    // The phone host's calls: without them the app cannot play, and loading fails.
    return klondike::phone::registerNativeMethods(env) ? JNI_VERSION_1_6 : JNI_ERR;
}

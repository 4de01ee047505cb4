#pragma once

#include <jni.h>

namespace klondike::phone {

// The Java class whose static native methods are the phone host's calls.
inline constexpr char kNativeGameClass[] = "klondike/host/NativeGame";

// Registers the native methods on klondike.host.NativeGame (found through env's class loader,
// the app's when called from JNI_OnLoad); false, with nothing pending, when it cannot.
bool registerNativeMethods(JNIEnv* env);

}  // namespace klondike::phone

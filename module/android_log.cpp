// The module's lines in Android's system log (logcat), through liblog: the NDK's on a phone,
// Debian's android-liblog-dev (the same interface) on this machine.
#include "module/android_log.h"

#include <android/log.h>

namespace klondike {

namespace {

void toAndroidLog(int priority, const char* tag, const char* text) {
    __android_log_print(priority, tag, "%s", text);
}

}  // namespace

void useAndroidLog() {
    engine::setSystemLogSink(&toAndroidLog);
}

}  // namespace klondike

#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace klondike::testing {

// The one JVM of this process, started on first use with KLONDIKE_HOST_JAR on its class path
// and kept to the end (a JVM cannot be created again after it is destroyed). Null if it failed.
// test_jvm.cpp is compiled into each JVM test binary, with that binary's KLONDIKE_HOST_JAR.
JavaVM* testVM();

// Calls a static method "()[Ljava/lang/String;" of the host class and returns the strings.
std::vector<std::string> callStringArrayMethod(const char* className, const char* method);

// Calls a static method "()I" of the host class.
int callIntMethod(const char* className, const char* method);

// Whether a Java exception is pending on this thread.
bool exceptionPending();

}  // namespace klondike::testing

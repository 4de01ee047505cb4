/*
 * Calls static Java methods through the bridge in a running JVM and checks both ends: what the
 * bridge returns and what the Java host recorded. The fixture hands the VM to the bridge before
 * each test and empties the host's record, which outlives a single test. Lookups that fail while a
 * VM is set are also checked for a leftover Java exception, because JNI allows very few calls
 * while one is pending. The last tests cover threads that the VM has not seen before and classes
 * kept for later lookups.
 */
#include "engine/jni_bridge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_jvm.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kHost = "klondike/host/HostActivity";
// The failing lookups ask this class for methods that kHost has, so the method names are real and
// only the class or signature does not match.
constexpr const char* kBareHost = "klondike/bare/HostActivity";

using klondike::testing::exceptionPending;
using klondike::testing::testVM;

// The calls the Java host recorded since the last take, read through plain JNI.
Strings takeHostCalls() {
    return klondike::testing::callStringArrayMethod(kHost, "takeCalls");
}

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a VM.
        ASSERT_NE(testVM(), nullptr) << "the JVM did not start";
        engine::setJavaVM(testVM());
        // Calls left by an earlier test would otherwise come first in this test's list.
        takeHostCalls();
    }
    // One test sets the VM to null, so it is put back here however the test ended.
    void TearDown() override { engine::setJavaVM(testVM()); }
};

TEST_F(JniBridgeTest, BooleanCallsReachTheHostWithTheirArgument) {
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "showBannerAd", true));
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "showBannerAd", false));
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "hideBannerAd", false));
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "hideBannerAd", true));
    // The list is compared in order and with the arguments as text. Each method is called with
    // both values, so a bridge that passed a constant would fail.
    EXPECT_EQ(takeHostCalls(), (Strings{"showBannerAd(true)", "showBannerAd(false)",
                                        "hideBannerAd(false)", "hideBannerAd(true)"}));
}

TEST_F(JniBridgeTest, CallsWithoutArgumentReachTheHost) {
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "loadAdmobView"));
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "displayInterstitial"));
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "jumpToReview"));
    EXPECT_EQ(takeHostCalls(),
              (Strings{"loadAdmobView()", "displayInterstitial()", "jumpToReview()"}));
}

TEST_F(JniBridgeTest, ALookedUpMethodCanBeCalledByTheCaller) {
    engine::JniMethodInfo info;
    // (Z)V is the JNI signature of a method that takes one boolean and returns nothing.
    ASSERT_TRUE(engine::getStaticMethodInfo(info, kHost, "showBannerAd", "(Z)V"));
    EXPECT_EQ(info.env, engine::env());
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, JNI_TRUE);
    // The caller owns the class reference that the lookup hands out. Native code that was not
    // called from Java has no frame to release it, so it would stay until the thread detaches.
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(takeHostCalls(), Strings{"showBannerAd(true)"});
}

struct MissingMethod {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise it would
// dump the bytes of the four pointers.
void PrintTo(const MissingMethod& missing, std::ostream* out) {
    *out << missing.name;
}

class MissingMethodTest : public JniBridgeTest,
                          public ::testing::WithParamInterface<MissingMethod> {};

TEST_P(MissingMethodTest, IsSkippedQuietlyAndTheNextCallWorks) {
    const MissingMethod& missing = GetParam();
    engine::JniMethodInfo info;
    EXPECT_FALSE(
        engine::getStaticMethodInfo(info, missing.className, missing.method, missing.signature));
    // The fields must be null even when the class was found and only the method was missing, so
    // the caller has no reference to delete.
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    // FindClass and GetStaticMethodID leave a Java error pending when they find nothing; the
    // lookup has to clear it before it returns false.
    EXPECT_FALSE(exceptionPending());

    // The helper takes no signature, so the overload is picked to match the case: no argument for
    // ()V, a boolean for (Z)V. The std::string makes this compare text and not pointers.
    if (std::string(missing.signature) == "()V") {
        EXPECT_FALSE(engine::callStaticVoidMethod(missing.className, missing.method));
    } else {
        EXPECT_FALSE(engine::callStaticVoidMethod(missing.className, missing.method, true));
    }
    EXPECT_FALSE(exceptionPending());

    // A working call straight after the failures shows that the thread's JNI state is still
    // usable.
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "showBannerAd", false));
    EXPECT_EQ(takeHostCalls(), Strings{"showBannerAd(false)"});
}

// The name of each case becomes part of the test name, so it must be unique and hold no dots or
// spaces. The dotted class name fails because JNI separates packages with slashes.
INSTANTIATE_TEST_SUITE_P(
    Lookups, MissingMethodTest,
    ::testing::Values(
        MissingMethod{"NoSuchMethod", kBareHost, "loadAdmobView", "()V"},
        MissingMethod{"NoSuchBooleanMethod", kBareHost, "hideBannerAd", "(Z)V"},
        MissingMethod{"OtherSignature", kBareHost, "showBannerAd", "(Z)V"},
        MissingMethod{"NoSuchClass", "klondike/missing/HostActivity", "jumpToReview", "()V"},
        MissingMethod{"DottedClassName", "klondike.host.HostActivity", "jumpToReview", "()V"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniBridgeTest, AnExceptionThrownByTheHostIsCleared) {
    // True means that the method was found and called, not that it finished without throwing.
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "failingCall"));
    EXPECT_FALSE(exceptionPending());
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "jumpToReview"));
    EXPECT_EQ(takeHostCalls(), (Strings{"failingCall()", "jumpToReview()"}));
}

TEST_F(JniBridgeTest, WithoutAVirtualMachineEveryLookupFailsQuietly) {
    engine::setJavaVM(nullptr);
    EXPECT_EQ(engine::javaVM(), nullptr);
    EXPECT_EQ(engine::env(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::getStaticMethodInfo(info, kHost, "showBannerAd", "(Z)V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_FALSE(engine::callStaticVoidMethod(kHost, "showBannerAd", true));
    EXPECT_FALSE(engine::callStaticVoidMethod(kHost, "loadAdmobView"));

    engine::setJavaVM(testVM());
    EXPECT_TRUE(takeHostCalls().empty()) << "nothing reached the host";
}

// A thread that the VM does not know is attached for the call and detached when it ends.
TEST_F(JniBridgeTest, AnotherThreadIsAttachedAndDetached) {
    JNIEnv* mainEnv = engine::env();
    jclass threadClass = mainEnv->FindClass("java/lang/Thread");
    jmethodID activeCount = mainEnv->GetStaticMethodID(threadClass, "activeCount", "()I");
    // activeCount covers the live threads of the caller's thread group, so an attached native
    // thread adds one. With 3 before, the test expects 4 during and 3 after.
    const jint before = mainEnv->CallStaticIntMethod(threadClass, activeCount);

    bool called = false;
    JNIEnv* threadEnv = nullptr;
    jint during = 0;
    std::thread caller([&] {
        called = engine::callStaticVoidMethod(kHost, "hideBannerAd", true);
        threadEnv = engine::env();
        // Local references and JNIEnv pointers belong to one thread, so threadClass cannot be used
        // here and the class is looked up again. The method ID may be shared between threads.
        jclass counted = threadEnv->FindClass("java/lang/Thread");
        during = threadEnv->CallStaticIntMethod(counted, activeCount);
        threadEnv->DeleteLocalRef(counted);
    });
    // join returns once the thread has ended, so a detach made at thread exit is done before the
    // second count.
    caller.join();
    const jint after = mainEnv->CallStaticIntMethod(threadClass, activeCount);
    mainEnv->DeleteLocalRef(threadClass);

    EXPECT_TRUE(called);
    EXPECT_NE(threadEnv, mainEnv);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(takeHostCalls(), Strings{"hideBannerAd(true)"});
}

}  // namespace

// A class kept at load time serves every later lookup, from any thread, as often as asked (each
// lookup hands out a local reference of its own, which the call helpers delete).
TEST_F(JniBridgeTest, AKeptClassIsFoundFromAnyThread) {
    JNIEnv* mainEnv = engine::env();
    // Keeping a class that does not exist must fail without leaving the exception from the lookup
    // behind.
    EXPECT_FALSE(engine::keepClass(mainEnv, "klondike/host/Missing"));
    EXPECT_FALSE(exceptionPending());
    ASSERT_TRUE(engine::keepClass(mainEnv, kHost));
    std::thread caller([] {
        // Several rounds are needed: if a call deleted the kept reference instead of its own local
        // one, the first could pass and a later one fail.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "jumpToReview"));
        }
    });
    caller.join();
    EXPECT_EQ(takeHostCalls(), Strings(3, "jumpToReview()"));
    // Kept classes would otherwise carry over into later tests. The next call shows that lookup by
    // name still works without them.
    engine::forgetClasses(mainEnv);
    EXPECT_TRUE(engine::callStaticVoidMethod(kHost, "jumpToReview")) << "found by name again";
    takeHostCalls();
}

// The futex waits of libstdc++'s std::future, for the softfp build (Android's armeabi-v7a) only.
// Debian's arm-linux-gnueabi libstdc++ is built for ARMv5, which has no lock-free int, so it
// leaves these out; code built for ARMv7, which has one, calls them (a future's wait). They are
// the Linux futex calls the library makes on other CPUs.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <future>

namespace {

// Waits while *addr is val, until the absolute time s + ns on clock (or for ever without a
// timeout); false only when the time passed.
bool waitUntil(unsigned* addr, unsigned val, bool hasTimeout, clockid_t clock,
               std::chrono::seconds s, std::chrono::nanoseconds ns) {
    if (!hasTimeout) {
        syscall(SYS_futex, addr, FUTEX_WAIT_PRIVATE, val, nullptr);
        return true;
    }
    timespec now{};
    clock_gettime(clock, &now);
    long long left = (s.count() - now.tv_sec) * 1000000000LL + (ns.count() - now.tv_nsec);
    if (left <= 0) {
        return false;
    }
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(left / 1000000000LL);
    timeout.tv_nsec = static_cast<long>(left % 1000000000LL);
    if (syscall(SYS_futex, addr, FUTEX_WAIT_PRIVATE, val, &timeout) == -1 && errno == ETIMEDOUT) {
        return false;
    }
    return true;
}

}  // namespace

namespace std {

bool __atomic_futex_unsigned_base::_M_futex_wait_until(unsigned* addr, unsigned val,
                                                       bool hasTimeout, chrono::seconds s,
                                                       chrono::nanoseconds ns) {
    return waitUntil(addr, val, hasTimeout, CLOCK_REALTIME, s, ns);
}

bool __atomic_futex_unsigned_base::_M_futex_wait_until_steady(unsigned* addr, unsigned val,
                                                              bool hasTimeout, chrono::seconds s,
                                                              chrono::nanoseconds ns) {
    return waitUntil(addr, val, hasTimeout, CLOCK_MONOTONIC, s, ns);
}

void __atomic_futex_unsigned_base::_M_futex_notify_all(unsigned* addr) {
    syscall(SYS_futex, addr, FUTEX_WAKE_PRIVATE, INT_MAX);
}

}  // namespace std

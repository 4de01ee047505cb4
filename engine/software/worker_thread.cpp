/*
 * Hands tasks over through a single slot guarded by the mutex: run() fills it and wakes loop(),
 * which empties it and runs the task.
 */
#include "engine/software/worker_thread.h"

#include <utility>

namespace engine {

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void WorkerThread::run(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        task_ = std::move(task);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { loop(); });
        }
    }
    changed_.notify_all();
}

void WorkerThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || task_ != nullptr; });
        if (task_ == nullptr) {
            return;  // stopping with nothing left to do
        }
        std::function<void()> task = std::move(task_);
        task_ = nullptr;
        // Released while the task runs, so that run() can store the next one without waiting for
        // this one to end.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine

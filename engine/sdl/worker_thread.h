#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One thread kept for running a task at a time beside the caller: run() hands the task over and
// returns at once, wait() returns when it is done. The thread starts with the first task and
// ends with the object.
class WorkerThread {
  public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts task on the thread; the previous task must have been waited for.
    void run(std::function<void()> task);
    // Returns once the task given last is done.
    void wait();

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine

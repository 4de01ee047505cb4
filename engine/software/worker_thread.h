#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One thread kept for running tasks beside the caller, one at a time: run() hands a task over
// and returns at once. The thread starts with the first task and ends with the object, after the
// task it was given last.
class WorkerThread {
  public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs task on the thread; it replaces a task given before that has not started yet.
    void run(std::function<void()> task);

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine

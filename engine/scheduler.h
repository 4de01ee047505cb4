#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame and interval schedules of nodes (Node::schedule* forward here). A schedule counts
// from the frame after it was made; an interval schedule is due in the first frame whose
// accumulated time reaches its interval (within 1e-4 s) and keeps the time left over. Schedules
// of nodes that are not running are paused. Owned by the context; driven by Stage::step.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    // The value nextDueIn() gives when nothing is scheduled.
    static constexpr double kNever = 1e30;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void scheduleUpdate(Node* node, uint64_t frame);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;
    // interval 0 = every frame; repeat false = once. An existing key only gets the new interval.
    void schedule(Node* node, Callback fn, float interval, bool repeat, const std::string& key,
                  uint64_t frame);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    void unscheduleAll(Node* node);
    // Called by a node that goes away.
    void forget(Node* node);

    // Runs what is due in this frame (frame = its number).
    void update(float dt, uint64_t frame);
    // Seconds until the next schedule of a running node is due: 0 when a per-frame one exists,
    // kNever when there is none.
    double nextDueIn() const;
    size_t targetCount() const { return targets_.size(); }

  private:
    struct Timer {
        std::string key;
        Callback fn;
        float interval = 0.0f;
        float elapsed = 0.0f;
        bool repeat = true;
        bool removed = false;
        uint64_t startFrame = 0;
    };
    struct Target {
        Node* node = nullptr;
        bool update = false;
        bool updateRemoved = false;
        uint64_t updateStartFrame = 0;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    Target* find(const Node* node) const;
    Target& findOrAdd(Node* node);
    void runTarget(Target& target, float dt, uint64_t frame);
    void compact();

    std::vector<std::unique_ptr<Target>> targets_;
    bool updating_ = false;
};

}  // namespace engine

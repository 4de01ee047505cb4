#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/ref.h"
#include "engine/transition.h"

namespace engine {

class Context;
class Node;
class Renderer;
class Scene;

// The scene stack and the clock. Nothing advances except in step(dt): schedules, then actions,
// then the transition, then the end-of-frame release pool.
class Stage {
  public:
    explicit Stage(Context& context);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Shows scene as the first scene (or replaces the running one without transition).
    void runWithScene(Scene* scene);
    // Puts scene over the running one, which stays beneath, paused.
    void pushScene(Scene* scene, Transition transition = {});
    // Takes the top scene away; the one beneath shows again. Popping the last scene ends the
    // application (hasEnded()).
    void popScene(Transition transition = {});
    // Replaces the top scene.
    void replaceScene(Scene* scene, Transition transition = {});
    // The scene on top of the stack (during a transition: the incoming one), or null.
    Scene* getRunningScene() const;
    size_t sceneCount() const { return stack_.size(); }
    bool isInTransition() const { return transition_.kind != Transition::None; }
    // True once the last scene was popped.
    bool hasEnded() const { return ended_; }

    // Advances the clock by dt seconds and runs one frame (does nothing while paused).
    void step(float dt);
    // Background: nothing advances until resume().
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Accumulated clock in seconds.
    double time() const { return time_; }
    // Number of frames run so far.
    uint64_t frameNumber() const { return frame_; }
    // Seconds the host may sleep before the next frame matters: 0 while an action, a transition
    // or a per-frame schedule runs; the time to the next interval schedule; else infinity.
    double nextDueIn() const;

    // A node drawn beneath every scene over the whole surface (the felt beside a narrowed
    // frame); the scenes are then drawn inside the frame only. Null: none.
    void setBackdrop(Node* node);
    Node* getBackdrop() const { return backdrop_.get(); }

    // Builds the draw list of what is on screen (both scenes during a transition).
    const DrawList& buildDrawList();
    // Draws the current frame with renderer.
    void draw(Renderer& renderer);

  private:
    struct RunningTransition {
        Transition::Kind kind = Transition::None;
        float duration = 0.0f;
        float elapsed = 0.0f;
        uint64_t startFrame = 0;
        RefPtr<Scene> incoming;
        RefPtr<Scene> outgoing;
        // The outgoing scene leaves the stack (pop / replace) rather than staying beneath.
        bool outgoingLeaves = false;
    };

    void change(Scene* incoming, Scene* outgoing, bool outgoingLeaves, Transition transition);
    void startTransition(Scene* incoming, Scene* outgoing, bool outgoingLeaves, Transition t);
    void advanceTransition(float dt);
    void finishTransition();
    void placeTransitionScenes(float progress);
    void retire(Scene* scene);

    Context& context_;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<RefPtr<Scene>> retired_;
    RunningTransition transition_;
    RefPtr<Scene> pendingEntry_;
    RefPtr<Node> backdrop_;
    DrawList drawList_;
    double time_ = 0.0;
    uint64_t frame_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    bool stepping_ = false;
};

}  // namespace engine

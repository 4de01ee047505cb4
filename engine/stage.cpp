/*
 * Keeps the scene stack, advances it one frame per step() and draws it. Push, pop and replace
 * update the stack first, then give the entering and leaving scenes to change(), which swaps them
 * at once or starts a timed transition. Entry has two parts: onEnter() at the swap, and
 * onEntryFinished() in the next step or when the transition ends. Scenes that leave for good wait
 * in retired_ until late in a step, so that code still running inside them keeps its object.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions_ease.h"
#include "engine/context.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/view.h"

namespace engine {

namespace {

// The slide and move-in transitions ease out so that the incoming scene settles softly.
constexpr float kTransitionEaseRate = 2.0f;

}  // namespace

Stage::Stage(Context& context) : context_(context) {}

Stage::~Stage() {
    transition_ = RunningTransition{};
    pendingEntry_.reset();
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        // A scene covered by a completed push has already exited, so only running ones exit here.
        if ((*it)->isRunning()) {
            (*it)->onExit();
        }
        (*it)->cleanup();
    }
    stack_.clear();
    retired_.clear();
}

Scene* Stage::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Stage::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (stack_.empty()) {
        ended_ = false;
        stack_.emplace_back(scene);
        change(scene, nullptr, false, {});
    } else {
        replaceScene(scene);
    }
}

void Stage::pushScene(Scene* scene, Transition transition) {
    if (scene == nullptr) {
        return;
    }
    // There is room for one transition, so an earlier one is completed before the next begins.
    if (isInTransition()) {
        finishTransition();
    }
    // Read before the push, since the running scene is whatever is on top.
    Scene* outgoing = getRunningScene();
    stack_.emplace_back(scene);
    ended_ = false;
    // The covered scene stays on the stack: it exits without cleanup, and popScene() can enter it
    // again.
    change(scene, outgoing, false, transition);
}

void Stage::popScene(Transition transition) {
    if (stack_.empty()) {
        return;
    }
    if (isInTransition()) {
        finishTransition();
    }
    // This reference keeps the scene alive once the stack has let go of it.
    RefPtr<Scene> outgoing = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) {
        // The last scene went: the application ends.
        if (outgoing->isRunning()) {
            outgoing->onExit();
        }
        outgoing->cleanup();
        retire(outgoing.get());
        pendingEntry_.reset();
        ended_ = true;
        return;
    }
    change(stack_.back().get(), outgoing.get(), true, transition);
}

void Stage::replaceScene(Scene* scene, Transition transition) {
    if (scene == nullptr) {
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (isInTransition()) {
        finishTransition();
    }
    RefPtr<Scene> outgoing = stack_.back();
    stack_.back() = scene;
    change(scene, outgoing.get(), true, transition);
}

// Expects the stack to be updated already. With outgoingLeaves the old scene is cleaned up and
// retired as well as exited. A transition needs a kind, a positive duration and an outgoing scene;
// otherwise the swap is immediate.
void Stage::change(Scene* incoming, Scene* outgoing, bool outgoingLeaves, Transition transition) {
    Context::markScreenDirty();
    if (transition.kind != Transition::None && transition.duration > 0.0f && outgoing != nullptr) {
        startTransition(incoming, outgoing, outgoingLeaves, transition);
        return;
    }
    if (outgoing != nullptr) {
        if (outgoing->isRunning()) {
            outgoing->onExit();
        }
        if (outgoingLeaves) {
            outgoing->cleanup();
            retire(outgoing);
        }
    }
    incoming->setPosition(Vec2::ZERO);
    if (!incoming->isRunning()) {
        incoming->onEnter();
    }
    // Without a transition the entry finishes at the start of the next frame.
    pendingEntry_ = incoming;
}

void Stage::startTransition(Scene* incoming, Scene* outgoing, bool outgoingLeaves, Transition t) {
    // finishTransition() announces the incoming scene itself, so an entry still pending is
    // dropped.
    pendingEntry_.reset();
    transition_.kind = t.kind;
    transition_.duration = t.duration;
    transition_.elapsed = 0.0f;
    // advanceTransition() skips this frame, so a transition started during a step is not charged
    // with that step's dt.
    transition_.startFrame = frame_;
    transition_.incoming = incoming;
    transition_.outgoing = outgoing;
    transition_.outgoingLeaves = outgoingLeaves;
    if (!incoming->isRunning()) {
        incoming->onEnter();
    }
    // Both scenes run during a transition; the outgoing one exits in finishTransition().
    if (!outgoing->isRunning()) {
        outgoing->onEnter();
    }
    placeTransitionScenes(0.0f);
    // Input stops while scenes change hands.
    context_.events().abortTouch();
}

void Stage::placeTransitionScenes(float progress) {
    const Size size = context_.visibleSize().width > 0.0f ? context_.visibleSize()
                                                          : transition_.incoming->getContentSize();
    // The square root makes the movement fast at first: at progress 0.25, t is already 0.5.
    const float t = progress >= 1.0f ? 1.0f : std::pow(progress, 1.0f / kTransitionEaseRate);
    Scene* in = transition_.incoming.get();
    Scene* out = transition_.outgoing.get();
    switch (transition_.kind) {
        case Transition::MoveInFromBottom:
            in->setPosition(0.0f, -size.height * (1.0f - t));
            out->setPosition(Vec2::ZERO);
            break;
        case Transition::SlideInFromRight:
            // The scenes stay edge to edge: with width 400 and t = 0.5 they stand at 200 and -200.
            in->setPosition(size.width * (1.0f - t), 0.0f);
            out->setPosition(-size.width * t, 0.0f);
            break;
        case Transition::SlideInFromLeft:
            in->setPosition(-size.width * (1.0f - t), 0.0f);
            out->setPosition(size.width * t, 0.0f);
            break;
        case Transition::None:
            break;
    }
}

void Stage::advanceTransition(float dt) {
    if (!isInTransition() || transition_.startFrame >= frame_) {
        return;
    }
    transition_.elapsed += dt;
    // The tolerance lets the transition end on time when the summed steps fall just short of the
    // duration.
    if (transition_.elapsed >= transition_.duration - Action::kTimeEpsilon) {
        finishTransition();
        return;
    }
    placeTransitionScenes(transition_.elapsed / transition_.duration);
}

void Stage::finishTransition() {
    // The member is emptied before any callback runs, so a scene change made from onExit() or
    // onEntryFinished() does not find this transition again.
    RunningTransition done = std::move(transition_);
    transition_ = RunningTransition{};
    done.incoming->setPosition(Vec2::ZERO);
    done.outgoing->setPosition(Vec2::ZERO);
    if (done.outgoing->isRunning()) {
        done.outgoing->onExit();
    }
    if (done.outgoingLeaves) {
        done.outgoing->cleanup();
        retire(done.outgoing.get());
    }
    Context::markScreenDirty();
    // The callbacks above may have changed the stack; the incoming scene is told only if it is
    // still on top.
    if (done.incoming.get() == getRunningScene()) {
        done.incoming->onEntryFinished();
    }
}

void Stage::retire(Scene* scene) {
    retired_.emplace_back(scene);
}

void Stage::step(float dt) {
    // A step requested from inside another, such as by a scheduled callback, is ignored.
    if (paused_ || stepping_) {
        return;
    }
    stepping_ = true;
    ++frame_;
    time_ += dt;
    if (pendingEntry_) {
        // Taken out first because onEntryFinished() may change scenes and set a new pending entry,
        // which then waits for the next step.
        RefPtr<Scene> entering = std::move(pendingEntry_);
        pendingEntry_.reset();
        if (entering.get() == getRunningScene() && entering->isRunning()) {
            entering->onEntryFinished();
        }
    }
    context_.scheduler().update(dt, frame_);
    context_.actions().update(dt, frame_);
    advanceTransition(dt);
    // The scheduler and the actions have returned, so scenes that left during their callbacks can
    // be released.
    retired_.clear();
    context_.endFrame();
    stepping_ = false;
}

double Stage::nextDueIn() const {
    if (paused_ || ended_) {
        return std::numeric_limits<double>::infinity();
    }
    // These need the very next frame, so no waiting time is reported.
    if (isInTransition() || pendingEntry_ || context_.actions().anyRunning()) {
        return 0.0;
    }
    const double next = context_.scheduler().nextDueIn();
    return next >= Scheduler::kNever ? std::numeric_limits<double>::infinity() : next;
}

void Stage::setBackdrop(Node* node) {
    backdrop_ = node;
    Context::markScreenDirty();
}

const DrawList& Stage::buildDrawList() {
    // The list is reused, so the returned reference shows this frame only until the next call.
    drawList_.clear();
    const DrawState root;
    if (backdrop_) {
        backdrop_->visit(drawList_, root);
    }
    // Beside a narrowed frame only the backdrop shows: what lies outside the frame (a scene
    // sliding in, a card on its way) stays hidden as on a phone's screen.
    const View* view = context_.view();
    const bool clipped = view != nullptr && view->isFrameNarrowed();
    if (clipped) {
        drawList_.pushClip(nullptr, view->getFrameBounds());
    }
    if (isInTransition()) {
        // The incoming scene is drawn over the outgoing one.
        transition_.outgoing->visit(drawList_, root);
        transition_.incoming->visit(drawList_, root);
    } else if (Scene* scene = getRunningScene()) {
        scene->visit(drawList_, root);
    }
    if (clipped) {
        drawList_.popClip(nullptr);
    }
    return drawList_;
}

void Stage::draw(Renderer& renderer) {
    buildDrawList();
    renderer.beginFrame();
    renderer.submit(drawList_);
    renderer.endFrame();
}

}  // namespace engine

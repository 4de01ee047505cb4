/*
 * Supplies the waiting, call-back, visibility and removal steps that are mostly used between other
 * actions in a sequence. The instant ones do their work in execute(), while Delay has an empty
 * update and simply lets its duration pass.
 */
#include "engine/actions_instant.h"

#include "engine/node.h"

namespace engine {

Delay* Delay::create(float d) {
    return autoreleased(new Delay(d));
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::execute() {
    if (fn_) {
        // A copy: the call may stop this action (and free what it holds).
        std::function<void()> fn = fn_;
        fn();
    }
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::execute() {
    target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

// Clean-up can stop the very action that is running here, so nothing touches target_ after this
// call.
void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(true);
}

}  // namespace engine

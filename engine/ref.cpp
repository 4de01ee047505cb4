/*
 * Ends object lifetimes: release() deletes the object with its last reference, and autorelease()
 * passes one reference to the current context's pool.
 */
#include "engine/ref.h"

#include <cstdio>

#include "engine/context.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    if (--count_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    if (Context* context = Context::currentOrNull()) {
        context->releasePool().add(this);
    } else {
        std::fprintf(stderr, "autorelease without a context: the object is kept\n");
    }
    return this;
}

}  // namespace engine

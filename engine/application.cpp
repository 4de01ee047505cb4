/*
 * Answers platform and language queries from the current context's config, with Other and English
 * as fallbacks while no context exists.
 */
#include "engine/application.h"

#include "engine/context.h"

namespace engine {

Platform Application::getTargetPlatform() const {
    Context* context = Context::currentOrNull();
    return context ? context->config().platform : Platform::Other;
}

Language Application::getCurrentLanguage() const {
    Context* context = Context::currentOrNull();
    return context ? context->config().language : Language::English;
}

}  // namespace engine

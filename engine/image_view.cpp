/*
 * Creation and later picture changes both go through initWithFile, so they share one setup path.
 */
#include "engine/image_view.h"

namespace engine {

ImageView* ImageView::create(const std::string& file) {
    auto* view = new ImageView();
    view->initWithFile(file);
    view->autorelease();
    return view;
}

void ImageView::loadTexture(const std::string& file) {
    initWithFile(file);
}

}  // namespace engine

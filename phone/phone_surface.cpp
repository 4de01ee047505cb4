/*
 * Draws the stage with a GPU renderer fed by stb-decoded pictures and the caller's labels.
 */
#include "phone/phone_surface.h"

#include "engine/log.h"
#include "engine/stage.h"
#include "engine/stb/stb_picture_decoder.h"

namespace klondike::phone {

PhoneSurface::PhoneSurface(engine::LabelPictures& labels)
    : pictures_(engine::StbPictureDecoder::get()), renderer_(pictures_, labels) {}

void PhoneSurface::present(engine::Stage& stage, bool) {
    // Preparation comes before any drawing; when it fails, the frame is skipped with a log line
    // and the next present tries again.
    if (!renderer_.prepare()) {
        engine::log("the GPU renderer cannot draw: %s", renderer_.error().c_str());
        return;
    }
    stage.draw(renderer_);
}

void PhoneSurface::resize(int width, int height) {
    renderer_.setTargetSize(width, height);
}

void PhoneSurface::contextLost() {
    renderer_.contextLost();
}

}  // namespace klondike::phone

#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"

#include "engine/geometry.h"
#include "engine/renderer.h"
#include "engine/sdl/label_cache.h"
#include "engine/sdl/software_canvas.h"

namespace engine {

class FontLibrary;
class PictureDiskCache;
class View;
struct Picture;
struct PictureJob;
struct PictureWork;
struct PictureSet;
struct Texture;

// Draws the engine's draw lists into 0x00RRGGBB pixels (a window surface or an offscreen
// buffer) with the software canvas. Design units map to pixels through the view, then through
// the surface transform (where the frame sits in the target, and how big). Pictures are decoded
// with SDL2_image on first use, resampled once to the size they are first shown at (so that
// most pictures are drawn pixel for pixel), and shared by
// every sprite of the file (several copies when it is shown at very different sizes: the
// decoded file is kept a while, so that a picture that grows gets its larger copies without
// being decoded again); labels are set with SDL2_ttf at the shown pixel size.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(FontLibrary& fonts);
    ~SdlRenderer() override;

    // The pixels to draw into (rows of pitch pixels), kept alive by the caller.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);
    // Target pixel = offset + scale x frame pixel (default: the identity).
    void setSurfaceTransform(float scale, Vec2 offset);
    // The view that maps design units to frame pixels (null: the current context's view).
    void setView(const View* view) { view_ = view; }
    // Keeps decoded pictures in cache between runs (null: decode every time), kept alive by the
    // caller.
    void setDiskCache(const PictureDiskCache* cache) { diskCache_ = cache; }
    // Pictures made on helper threads, so that no frame waits for them: after the first frame,
    // a picture first shown and not in the disk cache is decoded by a helper and appears in the
    // frame after it is done; a picture that grows past its copies gets its larger copy
    // resampled by a helper and is drawn from its largest copy meanwhile. Either is drawn again
    // once its copy is in. For a window; off (every copy made at once, so that every frame is
    // exact) by default.
    void setBackgroundPictures(bool on) { backgroundPictures_ = on; }
    // Waits for the helpers and takes their copies in (the next frame shows them).
    void finishPictures();
    // Helpers are at work: a later frame will look different even if nothing moves.
    bool isPreparingPictures() const { return !jobs_.empty(); }

    void beginFrame() override;
    // Clears the target to black (the letterbox colour) and draws the commands; when drawing
    // incrementally, only where they differ from the last frame's.
    void submit(const DrawList& list) override;
    // Finishes drawing what was submitted.
    void endFrame() override;

    // Incremental drawing redraws only the pixels that the changed commands touch, keeping the
    // rest of the target as the last frame left it (for a window, whose surface persists).
    void setIncremental(bool on) { incremental_ = on; }
    // The target no longer holds the last frame (resized, exposed): the next one is drawn whole.
    void invalidate() { previousValid_ = false; }
    // The pixels the last frame changed (empty when it changed nothing).
    const PixelRect& lastDamage() const { return damage_; }

    // Target pixels per design unit.
    float pixelsPerUnit() const;
    const SoftwareCanvas& canvas() const { return canvas_; }
    size_t cachedLabels() const { return labels_.size(); }

  private:
    const View* view() const;
    Vec2 toPixel(Vec2 design) const;
    const Picture* pictureFor(const Texture& texture, float scale);
    // A new copy at scale of the texture's picture, whose copies so far are variants, into out;
    // false when the file cannot be decoded.
    bool makeVariant(const Texture& texture, const std::vector<std::unique_ptr<Picture>>& variants,
                     float scale, Picture& out);
    // The file's pixels at scale 1 if they are in memory: a copy at that scale, or a decoded file
    // kept from lately (then also given in shared, when asked); null otherwise.
    const Picture* originalInMemory(const Texture& texture,
                                    const std::vector<std::unique_ptr<Picture>>& variants,
                                    std::shared_ptr<const Picture>* shared);
    // The file's pixels at scale 1, from memory, the disk cache or the file (then held by
    // decoded); null when the file cannot be decoded.
    const Picture* originalOf(const Texture& texture,
                              const std::vector<std::unique_ptr<Picture>>& variants,
                              std::unique_ptr<Picture>& decoded);
    // Start a helper that resamples the texture's picture to scale, or decodes its file (and
    // resamples it to scale).
    void startResampling(const Texture& texture, PictureSet& set, float scale);
    void startDecoding(const Texture& texture, PictureSet& set, float scale);
    void startJob(const Texture& texture, PictureSet& set, std::future<PictureWork> work);
    // Takes in the copy of a finished helper, noting its texture to be drawn again.
    void adoptJob(PictureJob& job);
    // Takes in the copies of the helpers that are done (all of them when wait).
    void adoptFinishedJobs(bool wait);
    void drawQuad(const DrawCommand& command);
    void drawText(const DrawCommand& command);
    void pushClip(const Rect& clip);
    PixelRect damageBetween(const DrawList& list) const;
    PixelRect pixelBounds(const DrawCommand& command) const;

    FontLibrary& fonts_;
    LabelCache labels_;
    SoftwareCanvas canvas_;
    const View* view_ = nullptr;
    const PictureDiskCache* diskCache_ = nullptr;
    float surfaceScale_ = 1.0f;
    Vec2 surfaceOffset_;
    uint32_t* target_ = nullptr;
    bool incremental_ = false;
    bool previousValid_ = false;
    std::vector<DrawCommand> previous_;
    PixelRect damage_;
    // Decoded files at scale 1 by path, kept a few frames after their last use.
    struct Original {
        std::shared_ptr<Picture> picture;  // shared with a helper resampling from it
        uint64_t lastUsed = 0;
    };
    std::map<std::string, Original> originals_;
    uint64_t frame_ = 0;
    // A file was decoded or a decoded file let go: the freed memory goes back to the system at
    // the end of the frame.
    bool trimMemory_ = false;
    bool backgroundPictures_ = false;
    // Helpers at work (each owned by its picture's set) and the textures whose new copy came in
    // since the last frame (their commands are drawn again).
    std::vector<std::weak_ptr<PictureJob>> jobs_;
    std::vector<const Texture*> refreshed_;
};

}  // namespace engine

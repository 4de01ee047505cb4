#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/picture_store.h"

namespace engine {

class PictureDecoder;
class PictureDiskCache;
struct PictureJob;
struct PictureWork;
struct PictureSet;

// Pictures decoded on first use by the platform's decoder, resampled once to the size they are
// first shown at (so that most pictures are drawn pixel for pixel), and shared by every sprite of
// the file: several copies when it is shown at very different sizes. The decoded file is kept a
// while, so that a picture that grows gets its larger copies without being decoded again. The
// copies of a file live in its texture's backend slot and go with it.
class DecodedPictureStore final : public PictureStore {
  public:
    // decoder: kept alive by the caller.
    explicit DecodedPictureStore(const PictureDecoder& decoder) : decoder_(decoder) {}
    ~DecodedPictureStore() override;
    DecodedPictureStore(const DecodedPictureStore&) = delete;
    DecodedPictureStore& operator=(const DecodedPictureStore&) = delete;

    // Keeps decoded pictures on disk between runs (null: decode every time), kept alive by the
    // caller.
    void setDiskCache(const PictureDiskCache* cache) { diskCache_ = cache; }
    // Pictures made on helper threads, so that no frame waits for them: after the first frame,
    // a picture first shown and not in the disk cache is decoded by a helper and is there in
    // the frame after it is done; a picture that grows past its copies gets its larger copy
    // resampled by a helper and is given from its largest copy meanwhile. For a window; off
    // (every copy made at once, so that every frame is exact) by default.
    void setBackground(bool on) { background_ = on; }
    // Waits for the helpers and takes their copies in.
    void finish() { collect(true); }
    // Lets the pages of the copies mapped from the disk cache that were given out since the
    // last call go from the process's memory: they stay in the system's page cache, and a frame
    // that draws them again reads them in again. For a window that sits still.
    void letGoOfPages();

    const Picture* picture(const Texture& texture, float scale) override;
    void collect(bool wait) override;
    void takeRefreshed(std::vector<const Texture*>& out) override;
    bool isPreparing() const override { return !jobs_.empty(); }
    void endFrame() override;

  private:
    // The copy of the texture's picture to draw at scale (picture() also notes mapped ones).
    const Picture* choose(const Texture& texture, float scale);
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
    void startJob(const Texture& texture, PictureSet& set, std::function<PictureWork()> work);
    // Takes in the copy of a finished helper.
    void adoptJob(PictureJob& job);

    const PictureDecoder& decoder_;
    const PictureDiskCache* diskCache_ = nullptr;
    bool background_ = false;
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
    // Helpers at work, each owned by its picture's set.
    std::vector<std::weak_ptr<PictureJob>> jobs_;
    std::vector<const Texture*> refreshed_;
    // The mapped copies given out since letGoOfPages, by their pixels; each holds its mapping,
    // so that the pages are still there when they are let go.
    std::map<const uint32_t*, Picture> mappedInUse_;
};

}  // namespace engine

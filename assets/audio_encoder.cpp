/*
 * Turns a Track of float samples into a complete sound file held in a byte vector, as plain PCM or
 * as Ogg Vorbis. The WAV path knows its size in advance, so it allocates once and ByteWriter fills
 * the buffer front to back. The Vorbis path can't know its size, so samples go block by block
 * through the analysis state, packets gather in an Ogg stream, and appendPage adds each finished
 * page to the result. The two encoders share no state.
 */
#include "assets/audio_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetpack {

namespace {

constexpr int kStreamSerial = 0x4b4c4f4e;
// Upper limit of samples handed to the Vorbis encoder in one turn of the loop.
constexpr int kBlock = 1024;

// Writes little-endian fields into a buffer sized beforehand.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Lowest byte first whatever the machine's own byte order: 44 becomes 2C 00 00 00.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    void u16(std::uint16_t v) {
        out_[at_++] = static_cast<std::uint8_t>(v);
        out_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    // Copies exactly four characters and no terminator, so the text must have at least four.
    void tag(const char* text) {
        for (int i = 0; i < 4; ++i) {
            out_[at_++] = static_cast<std::uint8_t>(text[i]);
        }
    }

  private:
    std::vector<std::uint8_t>& out_;
    // Next position to write. It is not checked against the size, so the vector must already hold
    // every byte that will be written.
    std::size_t at_ = 0;
};

// The page points into memory owned by the Ogg stream, which later calls may reuse, so its bytes
// are copied at once, header before body.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Track& track) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint32_t kHeaderBytes = 44;
    // Two bytes per sample of the single channel: 1000 samples give 2000 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(track.samples.size() * 2);
    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter write(out);
    write.tag("RIFF");
    // RIFF counts what follows this field, so the tag and the field itself (8 bytes) are left out:
    // 1000 samples give 2036.
    write.u32(kHeaderBytes - 8 + dataBytes);
    write.tag("WAVE");
    write.tag("fmt ");
    write.u32(16);
    write.u16(1);  // PCM
    write.u16(kChannels);
    write.u32(kSampleRate);
    write.u32(kSampleRate * kChannels * kBits / 8);
    write.u16(kChannels * kBits / 8);
    write.u16(kBits);
    write.tag("data");
    write.u32(dataBytes);
    for (const float s : track.samples) {
        // Clamping comes before scaling so that loud samples saturate instead of wrapping round.
        // 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        write.u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

std::vector<std::uint8_t> encodeOggVorbis(const Track& track, float quality, const char* title) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // When the encoder refuses the settings, the caller gets an empty vector. Only info exists at
    // this point, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder expects these three packets first and in this order: identification, comment,
    // codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers get pages of their own, as the format wants.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(out, page);
    }

    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t left = track.samples.size() - done;
        const int frames = static_cast<int>(std::min<std::size_t>(left, kBlock));
        // With 2500 samples the turns take 1024, 1024, 452 and then 0 frames. The last turn has
        // nothing to copy and only reports the end.
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, frames);
            std::memcpy(buffer[0], track.samples.data() + done,
                        static_cast<std::size_t>(frames) * sizeof(float));
            done += static_cast<std::size_t>(frames);
        }
        // Zero frames tell the encoder that the stream ends.
        vorbis_analysis_wrote(&dsp, frames);
        // The encoder needs overlapping windows, so one turn may yield no block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0) {
                        ended = true;
                    }
                }
            }
        }
        // Ends the loop even if no page carried the end-of-stream mark, after writing out what the
        // stream still holds.
        if (frames == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(out, page);
            }
            ended = true;
        }
    }

    // Released in reverse order of setup, since the block depends on the analysis state and that
    // state on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assetpack

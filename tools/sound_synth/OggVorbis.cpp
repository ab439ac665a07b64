/*
 * Writes a mono signal as an Ogg Vorbis file and reads such files back, mixed down to mono.
 * Writing passes samples through the encoder in chunks: samples become blocks, blocks become
 * packets, and packets fill pages that go to disk. The three header packets must come first, and
 * the encoder must be told of the end before the last pages are flushed. Both functions report
 * failure by returning false with a message in error.
 */
#include "OggVorbis.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// A short write of either part counts as failure, as when the disk is full.
bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& file, const Signal& signal, float quality,
                    std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.string().c_str(), "wb"));
    if (!f) {
        error = "cannot write " + file.string();
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only info needs clearing, since nothing else is set up yet. The file has already
    // been created or emptied by then.
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses mono 22050 Hz at this quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "PinHaven sound_synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x50484156);  // a fixed serial: the same bytes on every run

    ogg_packet header, headerComment, headerCode;
    // The decoder needs these three packets before any audio. The flush below forces them out even
    // though they do not fill a page, so the audio starts on a new one.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    bool ok = true;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f.get(), page);

    size_t at = 0;
    bool end = false;
    while (ok && !end) {
        // 10000 samples go in as 4096, 4096 and 1808; the fourth pass gets 0, which tells the
        // encoder that the signal is over. An empty signal goes straight to that step.
        size_t n = std::min<size_t>(4096, signal.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::memcpy(buffer[0], signal.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // The encoder holds samples back until it can form a block, so one chunk may yield none or
        // several; the loop takes out all that are ready.
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Gives out only pages that are full enough; what is left when the loop ends is
                // forced out by the last flush.
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(f.get(), page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        if (n == 0) end = true;
    }
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f.get(), page);

    // Reached after success and after a failed write alike, because ok only ends the loops. The
    // block and the encoder state go before info, which they were set up from.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = "writing " + file.string() + " failed";
    return ok;
}

// If opening fails, out and rate keep their old values. After a damaged packet, rate is set and
// out holds what was decoded up to there.
bool ReadOggVorbis(const std::filesystem::path& file, Signal& out, int& rate, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        error = file.string() + " is not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    rate = static_cast<int>(info->rate);
    int channels = info->channels;
    out.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns the number of samples per channel, which may be fewer than asked for; 0 is the
        // end and a negative value an error.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            error = file.string() + " has a damaged packet";
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            float v = 0.0f;
            for (int c = 0; c < channels; ++c) v += pcm[c][i];
            // Averages the channels, so 0.8 on the left and 0.2 on the right give 0.5, and full
            // level on both does not exceed full level.
            out.push_back(v / static_cast<float>(channels));
        }
    }
    ov_clear(&vf);
    return true;
}

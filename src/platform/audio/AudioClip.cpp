/*
 * Reads just enough of a WAV or Ogg Vorbis file to describe it, and finds clips by asset name.
 * Load looks for the file in the asset roots and passes it to FromFile, which picks ReadOgg or
 * ReadWav by extension. Either one fills a Header through ReadAt and the little-endian readers,
 * and the clip takes those numbers only after parsing has succeeded. Failure travels back as a
 * null pointer with a message, so a clip returned here has a positive rate, channel count and
 * length.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/assets/AssetDatabase.h"

namespace ph {
namespace {

// Each byte is widened before its shift: a plain byte promotes to int, where a top byte of 0x80 or
// more shifted by 24 would not fit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Builds the value from the highest byte down in unsigned arithmetic; eight 0xFF bytes come out as
// -1.
std::int64_t I64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return static_cast<std::int64_t>(v);
}

// On a short read `out` keeps only the bytes that arrived and the result is false, so test it
// before indexing the buffer.
bool ReadAt(std::ifstream& in, std::streamoff offset, std::vector<unsigned char>& out,
            size_t count) {
    out.assign(count, 0);
    // An earlier read past the end leaves the fail bit set, and the seek would then fail too.
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    out.resize(static_cast<size_t>(in.gcount()));
    return out.size() == count;
}

struct Header {
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the layout, the "data" chunk the length.
bool ReadWav(std::ifstream& in, std::uintmax_t size, Header& h, std::string& error) {
    std::vector<unsigned char> b;
    if (!ReadAt(in, 0, b, 12) || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int blockAlign = 0;
    bool haveData = false;
    std::uintmax_t dataBytes = 0;
    std::uintmax_t at = 12;
    // The two chunks may come in either order, so the walk goes on until both are found or no
    // whole 8-byte chunk header is left.
    while (at + 8 <= size && !(blockAlign > 0 && haveData)) {
        if (!ReadAt(in, static_cast<std::streamoff>(at), b, 8)) break;
        std::uint32_t chunkSize = U32(b.data() + 4);
        if (std::memcmp(b.data(), "fmt ", 4) == 0) {
            if (chunkSize < 16 || !ReadAt(in, static_cast<std::streamoff>(at + 8), b, 16)) {
                error = "the \"fmt \" chunk is cut short";
                return false;
            }
            int format = U16(b.data());
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "WAV sample format " + std::to_string(format) +
                        " is not PCM or float (compress with Ogg Vorbis instead)";
                return false;
            }
            h.channels = U16(b.data() + 2);
            h.sampleRate = static_cast<int>(U32(b.data() + 4));
            blockAlign = U16(b.data() + 12);
        } else if (std::memcmp(b.data(), "data", 4) == 0) {
            haveData = true;
            // A writer that never came back to fill in the size leaves 0 or
            // 0xFFFFFFFF: the data then runs to the end of the file.
            std::uintmax_t rest = size - (at + 8);
            // A size larger than the remainder is cut down as well, so a truncated file gets the
            // length of what it holds.
            dataBytes = chunkSize == 0 || chunkSize > rest ? rest : chunkSize;
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte chunk moves
        // `at` by 8 + 5 + 1 = 14.
        at += 8 + chunkSize + (chunkSize & 1u);
    }
    if (blockAlign <= 0 || h.channels <= 0 || h.sampleRate <= 0) {
        error = "no usable \"fmt \" chunk";
        return false;
    }
    if (!haveData) {
        error = "no \"data\" chunk";
        return false;
    }
    // blockAlign is the size of one frame over all channels: 16-bit stereo has 4 bytes, so 176400
    // bytes make 44100 frames. A partial last frame is dropped.
    h.frames = static_cast<long long>(dataBytes / static_cast<std::uintmax_t>(blockAlign));
    if (h.frames == 0) {
        error = "no audio samples";
        return false;
    }
    return true;
}

// Ogg Vorbis: the identification header on the first page gives rate and
// channels; the granule position of the stream's last page is its length in
// samples (an Ogg page is at most 65307 bytes, so it starts in the last 64 KiB).
bool ReadOgg(std::ifstream& in, std::uintmax_t size, Header& h, std::string& error) {
    std::vector<unsigned char> b;
    if (!ReadAt(in, 0, b, 27) || std::memcmp(b.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    std::uint32_t serial = U32(b.data() + 14);
    int segments = b[26];
    std::vector<unsigned char> id;
    // The first packet follows the 27-byte page header and its table of one byte per segment, so
    // with one segment it starts at offset 28.
    if (!ReadAt(in, 27 + segments, id, 30) || id[0] != 1 ||
        std::memcmp(id.data() + 1, "vorbis", 6) != 0) {
        error = "the Ogg stream is not Vorbis";
        return false;
    }
    h.channels = id[11];
    h.sampleRate = static_cast<int>(U32(id.data() + 12));
    if (h.channels <= 0 || h.sampleRate <= 0) {
        error = "the Vorbis header has no channels or no rate";
        return false;
    }
    std::uintmax_t tail = size < 65536 ? size : 65536;
    if (!ReadAt(in, static_cast<std::streamoff>(size - tail), b, static_cast<size_t>(tail))) {
        error = "cannot read the end of the file";
        return false;
    }
    // Searching backwards makes the first match the last usable page. The search starts where a
    // whole 27-byte page header still fits, offset 65509 in a full 65536-byte tail, and the serial
    // test passes over pages of other streams.
    for (size_t i = b.size() >= 27 ? b.size() - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(b.data() + i, "OggS", 4) != 0 || U32(b.data() + i + 14) != serial) continue;
        // -1: no packet ends on this page; 0: a header page, before any sound.
        std::int64_t granule = I64(b.data() + i + 6);
        if (granule <= 0) continue;
        h.frames = granule;
        return true;
    }
    error = "no audio samples (the file is cut short)";
    return false;
}

// Registration happens as a side effect of initialising this constant. The cast to void keeps the
// shared ownership, and a null from Load stays null.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    AssetDatabase::Get().RegisterLoader(
        typeid(AudioClip), [](const std::string& name, std::string& error) {
            return std::static_pointer_cast<void>(AudioClip::Load(name, error));
        });
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& name,
                                               const std::filesystem::path& file,
                                               std::string& error) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->file_ = file;
    Header h;
    std::string why;
    bool ok;
    if (file.extension() == ".ogg") {
        clip->format_ = Format::OggVorbis;
        ok = ReadOgg(in, size, h, why);
    } else {
        clip->format_ = Format::Wav;
        ok = ReadWav(in, size, h, why);
    }
    if (!ok) {
        error = file.filename().string() + ": " + why;
        return nullptr;
    }
    clip->sampleRate_ = h.sampleRate;
    clip->channels_ = h.channels;
    clip->frames_ = h.frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, std::string& error) {
    if (!AssetDatabase::IsValidName(name, &error)) return nullptr;
    // The first file that exists decides: .ogg beats .wav within a root, an earlier root beats a
    // later one, and a file that fails to parse is not skipped for the next candidate.
    for (const auto& root : AssetDatabase::Get().roots()) {
        for (const char* extension : {".ogg", ".wav"}) {
            std::filesystem::path candidate = root / (name + extension);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return FromFile(name, candidate, error);
            }
        }
    }
    error = "no sound \"" + name + "\" (.ogg or .wav) in the asset roots";
    return nullptr;
}

}  // namespace ph

/*
 * Builds small WAV files byte by byte and cuts pieces from the game's Ogg files, to check what
 * AudioClip reads from a sound, which file wins when several share a name, and how unusable files
 * are refused. Files go into a temporary folder that the harness mounts as an extra asset root,
 * and are then loaded through AssetDatabase by name without extension. Each file must be written
 * before its name is loaded.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

namespace fs = std::filesystem;

// WAV numbers are stored low byte first, whatever the host's order: 11025 is 0x2B11 and is written
// as 11 2B, or as 11 2B 00 00 by Put32.
void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit WAV with an odd-sized chunk before the samples, as some editors write.
std::string Wav(int format, int channels, int rate, int frames) {
    std::string fmt;
    Put16(fmt, static_cast<std::uint16_t>(format));
    Put16(fmt, static_cast<std::uint16_t>(channels));
    Put32(fmt, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame, at two bytes a sample: 11025 Hz stereo gives 44100
    // and 4.
    Put32(fmt, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(fmt, static_cast<std::uint16_t>(channels * 2));
    Put16(fmt, 16);
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "LIST";
    // The size leaves out the pad byte. A reader that steps on by 3 instead of 4 lands on the pad
    // and misses the data chunk.
    Put32(body, 3);
    body += "abc";
    body += '\0';  // pad byte of the odd chunk
    body += "data";
    Put32(body, static_cast<std::uint32_t>(frames * channels * 2));
    body += std::string(static_cast<size_t>(frames * channels * 2), '\0');
    // The RIFF size counts everything after itself, "WAVE" included. For 5512 stereo frames that
    // is 4 + 24 + 12 + 22056 = 22096.
    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// The unnamed stream closes at the end of its statement, so the file is complete when a test loads
// it. Binary mode keeps bytes equal to a newline from being changed on Windows.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The result has exactly the asked length: if the file is shorter, the rest stays zero.
std::string Head(const fs::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string s(bytes, '\0');
    in.read(s.data(), static_cast<std::streamsize>(bytes));
    return s;
}

class AudioClipTest : public ::testing::Test {
  protected:
    // Must stay above harness: members are built in order, and harness takes its path. They are
    // destroyed in reverse, so the harness goes first.
    test::TempDir dir{"pinhaven-audio"};
    HeadlessHarness harness{{.extraAssetRoots = {dir.path()}}};
};

TEST_F(AudioClipTest, AWavLengthComesFromItsDataChunk) {
    Write(dir.path() / "sounds/beep.wav", Wav(1, 2, 11025, 5512));
    std::string error;
    auto clip = AssetDatabase::Get().Load<AudioClip>("sounds/beep", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 11025);
    EXPECT_EQ(clip->frames(), 5512);
    // Length is frames over rate, 5512 / 11025. A stereo pair counts as one frame, so the 22048
    // data bytes make 5512 frames, not 11024.
    EXPECT_NEAR(clip->length(), 0.49995, 1e-4);
}

TEST_F(AudioClipTest, AnExtraRootComesBeforeTheGameAndOggBeforeWav) {
    // The game's coin is an Ogg file; a WAV of the same name in an extra root wins.
    Write(dir.path() / "sounds/sfx/coin.wav", Wav(1, 1, 22050, 2205));
    std::string error;
    auto coin = AssetDatabase::Get().Load<AudioClip>("sounds/sfx/coin", &error);
    ASSERT_NE(coin, nullptr) << error;
    // The frame count tells which file was loaded, as 2205 is what was written above.
    EXPECT_EQ(coin->frames(), 2205);
    Write(dir.path() / "sounds/both.wav", Wav(1, 1, 22050, 100));
    // Both files lie in the same root, so only the extension can decide between them.
    fs::copy_file(AssetDatabase::BuiltInRoot() / "sounds/sfx/pop.ogg",
                  dir.path() / "sounds/both.ogg");
    auto both = AssetDatabase::Get().Load<AudioClip>("sounds/both", &error);
    ASSERT_NE(both, nullptr) << error;
    EXPECT_EQ(both->format(), AudioClip::Format::OggVorbis);
}

TEST_F(AudioClipTest, DamagedOrUnplayableFilesAreRefusedWithTheirName) {
    // A real Ogg file supplies valid page headers. The first 28 bytes are the fixed 27-byte header
    // and a one-entry segment table, so what is appended after them is read as the stream's first
    // packet.
    fs::path ogg = AssetDatabase::BuiltInRoot() / "sounds/music/home.ogg";
    Write(dir.path() / "bad/cut.ogg", Head(ogg, 200));
    Write(dir.path() / "bad/text.wav", "this is not a sound");
    Write(dir.path() / "bad/adpcm.wav", Wav(2, 1, 22050, 100));
    // An Ogg page whose stream is Opus (one segment, then "OpusHead").
    Write(dir.path() / "bad/opus.ogg", Head(ogg, 28) + "OpusHead" + std::string(40, '\0'));
    Write(dir.path() / "bad/empty.wav", Wav(1, 1, 22050, 0));
    const struct {
        const char* name;
        const char* fragment;
    } cases[] = {
        {"bad/cut", "cut.ogg: no audio samples (the file is cut short)"},
        {"bad/empty", "empty.wav: no audio samples"},
        {"bad/text", "text.wav: not a RIFF/WAVE file"},
        {"bad/adpcm", "adpcm.wav: WAV sample format 2"},
        {"bad/opus", "opus.ogg: the Ogg stream is not Vorbis"},
        {"bad/missing", "no sound \"bad/missing\""},
        {"../sounds/sfx/coin", "invalid resource name"},
    };
    // The error string is new in each round, so a fragment cannot be matched by text left from the
    // case before.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AssetDatabase::Get().Load<AudioClip>(c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace ph

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AssetRef.h"

namespace ph {

// A sound asset: a WAV or Ogg Vorbis file under the asset roots, addressed by
// its path without extension ("sounds/sfx/coin"). Loading reads only the
// file's header (format, rate, channels, length), so clips load the same with
// or without an audio device; the device backend decodes the samples the
// first time a clip plays.
class AudioClip {
  public:
    enum class Format { Wav, OggVorbis };

    // The clip at `file`, named `name`; null (with `error`) when the file is
    // not a WAV or Ogg Vorbis file this engine can play.
    static std::shared_ptr<AudioClip> FromFile(const std::string& name,
                                               const std::filesystem::path& file,
                                               std::string& error);
    // The asset loader: `name` + ".ogg" or ".wav", in the first asset root that
    // has either.
    static std::shared_ptr<AudioClip> Load(const std::string& name, std::string& error);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    Format format() const { return format_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    long long frames() const { return frames_; }
    double length() const {  // seconds
        return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
    }

  private:
    std::string name_;
    std::filesystem::path file_;
    Format format_ = Format::Wav;
    int sampleRate_ = 0;
    int channels_ = 0;
    long long frames_ = 0;
};

// A field naming a clip: "sounds/sfx/click", or null for none.
using AudioClipRef = AssetRef<AudioClip>;

}  // namespace ph

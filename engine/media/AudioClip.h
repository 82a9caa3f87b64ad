#pragma once
// A sound as the game names it: its name and length in seconds, read from a WAV file's header (the
// samples stay on disk for the audio backend), or a named clip of unknown length when no file exists.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/media/MediaResourceKinds.h"

namespace engine {

class AudioClip {
  public:
    // Reads the RIFF/WAVE header of `file`; nullptr with `error` (not naming the file) set when it is
    // not a readable WAV file.
    static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& file, std::string& error);
    // A clip known by name only; `length` in seconds when the caller knows it.
    static std::shared_ptr<AudioClip> Named(std::string name, std::optional<double> length = std::nullopt);
    // For content references: the header of an existing .wav file; a clip named after the file when
    // it does not exist or is in another format.
    static std::shared_ptr<AudioClip> ForContent(const std::filesystem::path& file, std::string& error);

    const std::string& name() const { return name_; }
    // Seconds; 0 when unknown (a clip of unknown length counts as finished once started).
    double length() const { return length_.value_or(0.0); }
    bool lengthKnown() const { return length_.has_value(); }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::uint64_t samples() const { return samples_; }
    // The WAV file the samples are in; empty for a named clip.
    const std::filesystem::path& file() const { return file_; }

  private:
    AudioClip() = default;

    std::string name_;
    std::optional<double> length_;
    int channels_ = 0;
    int frequency_ = 0;
    std::uint64_t samples_ = 0;
    std::filesystem::path file_;
};

}  // namespace engine

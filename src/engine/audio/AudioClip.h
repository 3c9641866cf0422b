#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as 16-bit PCM at 44.1 kHz, interleaved when stereo.
// Clips are immutable and shared: sources and backends hold them by
// shared_ptr, so a clip lives as long as anything can still play it.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Refuses (logs and returns null) a clip that is not mono or stereo or
    // whose sample count is not a whole number of frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels,
                                                   std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / kSampleRate; }

    // The clip as the bytes of a RIFF/WAVE file, for loaders that take files.
    std::vector<std::uint8_t> ToWav() const;

    // Only Create can make the key, so every clip has passed its checks.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, int channels, std::vector<std::int16_t> samples);

private:
    std::string name_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine

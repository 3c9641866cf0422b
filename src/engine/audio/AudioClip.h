#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MusicScore;

// A sound as 16-bit PCM at 44.1 kHz, interleaved when stereo: held in
// memory, or streamed (mono music made from its score as it plays, see
// ClipReader). Clips are immutable and shared: sources and backends hold
// them by shared_ptr, so a clip lives as long as anything can still play it.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Refuses (logs and returns null) a clip that is not mono or stereo or
    // whose sample count is not a whole number of frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels,
                                                   std::vector<std::int16_t> samples);
    // A mono clip played from `score` as it is heard; null (and an error)
    // for a missing or empty score.
    static std::shared_ptr<const AudioClip> CreateStreamed(std::string name,
                                                           std::shared_ptr<const MusicScore> score);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    // Empty for a streamed clip: a ClipReader reads either kind.
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    const MusicScore* Score() const { return score_.get(); }
    std::size_t FrameCount() const;
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / kSampleRate; }

    // The clip as the bytes of a RIFF/WAVE file, for loaders that take files;
    // a streamed clip is made whole for it.
    std::vector<std::uint8_t> ToWav() const;

    // Only Create can make the key, so every clip has passed its checks.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, int channels, std::vector<std::int16_t> samples);
    AudioClip(Key, std::string name, std::shared_ptr<const MusicScore> score);

private:
    std::string name_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::shared_ptr<const MusicScore> score_;
};

}  // namespace engine

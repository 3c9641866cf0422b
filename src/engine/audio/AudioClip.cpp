/*
 * Checks and builds sound clips, and writes a clip out as the bytes of a WAV file. A clip holds
 * its sound either in samples_ or in score_; a set score_ marks the streamed kind, and FrameCount
 * and ToWav branch on it. ToWav sizes the whole buffer from the frame count, writes the header and
 * then appends the samples, from memory or block by block from a ScorePlayer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/MusicScore.h"
#include "engine/audio/internal/ScorePlayer.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Writes little-endian fields into a buffer sized up front.
class WavWriter {
public:
    // The buffer never grows and at_ is not checked, so callers must write no more than `size`
    // bytes.
    explicit WavWriter(std::size_t size) : bytes_(size) {}
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(tag[i]);
    }
    // Low byte first: 0x1234 is stored as 34 12.
    void U16(std::uint16_t v) {
        bytes_[at_++] = static_cast<std::uint8_t>(v);
        bytes_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    // Low half first, so 44100 (0xAC44) is stored as 44 AC 00 00.
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Read returns 0 at the end of the score, which ends the loop. The samples it yields must match
// the FrameCount that ToWav sized the buffer by.
void WriteStreamed(const MusicScore& score, WavWriter& out) {
    ScorePlayer player(score);
    std::int16_t block[ScorePlayer::kBlock];
    while (std::size_t n = player.Read(block, ScorePlayer::kBlock, false)) {
        for (std::size_t i = 0; i < n; ++i) out.U16(static_cast<std::uint16_t>(block[i]));
    }
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels,
                                                   std::vector<std::int16_t> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) +
                   " channels (only mono or stereo)");
        return nullptr;
    }
    // Only stereo can fail here, as every count divides by 1; 5 stereo samples would leave half a
    // frame.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                   " samples is not a whole number of stereo frames");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::CreateStreamed(std::string name,
                                                           std::shared_ptr<const MusicScore> score) {
    if (!score || score->FrameCount() == 0) {
        Log::Error("AudioClip '" + name + "': no score to stream, or an empty one");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(score));
}

AudioClip::AudioClip(Key, std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {}

AudioClip::AudioClip(Key, std::string name, std::shared_ptr<const MusicScore> score)
    : name_(std::move(name)), channels_(1), score_(std::move(score)) {}

std::size_t AudioClip::FrameCount() const {
    return score_ ? score_->FrameCount() : samples_.size() / static_cast<std::size_t>(channels_);
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const std::size_t sampleCount = FrameCount() * static_cast<std::size_t>(channels_);
    // One second of stereo is 44100 frames × 2 channels × 2 bytes = 176400 data bytes, with a
    // block of 4 bytes per frame.
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels_ * 2);
    WavWriter out(44 + dataBytes);
    out.Tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36.
    out.U32(36 + dataBytes);
    out.Tag("WAVE");
    out.Tag("fmt ");
    // Length of the format fields that follow, up to the "data" tag.
    out.U32(16);
    out.U16(1);  // integer PCM
    out.U16(static_cast<std::uint16_t>(channels_));
    out.U32(kSampleRate);
    out.U32(kSampleRate * blockAlign);
    out.U16(blockAlign);
    out.U16(16);
    out.Tag("data");
    out.U32(dataBytes);
    if (score_) {
        WriteStreamed(*score_, out);
    } else {
        for (std::int16_t s : samples_) out.U16(static_cast<std::uint16_t>(s));
    }
    return out.Take();
}

}  // namespace engine

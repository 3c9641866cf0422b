#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class ScorePlayer;

// Reads a clip block by block: from its samples when it holds them, made as
// they are read when it is streamed (the music). Everything it needs is
// allocated when it is made, so reading allocates nothing and the audio
// thread can read.
class ClipReader {
public:
    explicit ClipReader(std::shared_ptr<const AudioClip> clip);
    ~ClipReader();
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    // The next `frames` frames (interleaved when stereo) into `out`, going
    // on from the start after the end when `loop`; how many frames were
    // written: fewer only at the end of a clip that does not loop.
    std::size_t Read(std::int16_t* out, std::size_t frames, bool loop);
    // Back to the first frame.
    void Rewind();

    const AudioClip& Clip() const { return *clip_; }

private:
    std::size_t ReadHeld(std::int16_t* out, std::size_t frames, bool loop);

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<ScorePlayer> player_;  // a streamed clip's
    std::size_t frame_ = 0;                // a held clip's
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace engine {

// Renders a short looping tune from a few lines of note text. A part is a
// list of space-separated tokens, one per step: a note ("C4", "F#5", "Bb3",
// a chord "C4+E4+G4"), "-" to hold the previous note one more step, "." for a
// rest; "|" marks bars for the reader and is skipped.
class MusicSynth {
public:
    struct Part {
        std::string_view notes;
        double stepBeats = 0.5;
        SynthBuffer::Wave wave = SynthBuffer::Wave::Triangle;
        float gain = 0.2f;
        double decay = 2.0;  // per second
    };

    struct Song {
        double bpm = 120.0;
        double beats = 16.0;  // the loop length
        std::vector<Part> parts;
        bool drums = true;  // a soft kick on the beat, a hat off the beat
    };

    // Mono PCM of exactly `beats` beats, so the end meets the start when looped.
    static std::vector<std::int16_t> Render(const Song& song);
    // "A4" is 440 Hz; 0 for text that is not a note.
    static double NoteFrequency(std::string_view note);

private:
    static void RenderPart(SynthBuffer& buffer, const Part& part, double secondsPerBeat);
    static void RenderNote(SynthBuffer& buffer, const Part& part, std::string_view chord, double start,
                           double length);
    static void RenderDrums(SynthBuffer& buffer, double beats, double secondsPerBeat);
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SynthBuffer.h"

namespace engine {

// Writes a short looping tune from a few lines of note text as a score,
// which is played as it is heard. A part is a list of space-separated
// tokens, one per step: a note ("C4", "F#5", "Bb3", a chord "C4+E4+G4"), "-"
// to hold the previous note one more step, "." for a rest; "|" marks bars
// for the reader and is skipped.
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

    // The score of exactly `beats` beats, so the end meets the start when
    // looped. What cannot be played is named in `problems`: a note that is
    // not one is left out and the rest plays; a song with no length, a
    // tempo or step that is not a positive number, or no note at all gives
    // null.
    static std::shared_ptr<const MusicScore> Score(const Song& song, std::vector<std::string>& problems);
    // "A4" is 440 Hz; 0 for text that is not a note.
    static double NoteFrequency(std::string_view note);

private:
    static bool Check(const Song& song, std::vector<std::string>& problems);
    static void WritePart(MusicScore& score, const Part& part, int number, double loopBeats,
                          double secondsPerBeat, std::vector<std::string>& problems);
    static void WriteNote(MusicScore& score, const Part& part, std::string_view chord, double start,
                          double length);
    static void WriteDrums(MusicScore& score, double beats, double secondsPerBeat);
};

}  // namespace engine

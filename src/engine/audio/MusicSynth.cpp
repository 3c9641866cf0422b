#include "engine/audio/MusicSynth.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t cut = text.find(separator);
        std::string_view piece = text.substr(0, cut);
        if (!piece.empty())
            out.push_back(piece);
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
    return out;
}

int PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

}  // namespace

double MusicSynth::NoteFrequency(std::string_view note) {
    if (note.size() < 2 || note.size() > 3)
        return 0.0;
    int semitone = PitchClass(note[0]);
    if (semitone < 0)
        return 0.0;
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b')
        semitone += note[at++] == '#' ? 1 : -1;
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8')
        return 0.0;
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::int16_t> MusicSynth::Render(const Song& song) {
    const double secondsPerBeat = 60.0 / song.bpm;
    SynthBuffer buffer(song.beats * secondsPerBeat, 0xBEA7u);
    for (const Part& part : song.parts) RenderPart(buffer, part, secondsPerBeat);
    if (song.drums)
        RenderDrums(buffer, song.beats, secondsPerBeat);
    return buffer.ToPcm(0.7f);
}

void MusicSynth::RenderPart(SynthBuffer& buffer, const Part& part, double secondsPerBeat) {
    const double step = part.stepBeats * secondsPerBeat;
    std::string_view held;
    double heldStart = 0.0;
    double time = 0.0;
    auto flush = [&] {
        if (!held.empty())
            RenderNote(buffer, part, held, heldStart, time - heldStart);
        held = {};
    };
    for (std::string_view token : Split(part.notes, ' ')) {
        if (token == "|")
            continue;
        if (token != "-") {
            flush();
            if (token != ".") {
                held = token;
                heldStart = time;
            }
        }
        time += step;
    }
    flush();
}

void MusicSynth::RenderNote(SynthBuffer& buffer, const Part& part, std::string_view chord, double start,
                            double length) {
    for (std::string_view note : Split(chord, '+')) {
        const double frequency = NoteFrequency(note);
        if (frequency <= 0.0)
            continue;
        buffer.AddTone({.start = start,
                        .length = length,
                        .frequency = frequency,
                        .wave = part.wave,
                        .gain = part.gain,
                        .attack = 0.01,
                        .decay = part.decay,
                        .release = 0.04});
    }
}

void MusicSynth::RenderDrums(SynthBuffer& buffer, double beats, double secondsPerBeat) {
    for (int beat = 0; beat < static_cast<int>(beats); ++beat) {
        const double at = beat * secondsPerBeat;
        buffer.AddTone({.start = at,
                        .length = 0.12,
                        .frequency = 130.0,
                        .endFrequency = 45.0,
                        .gain = beat % 2 == 0 ? 0.35f : 0.22f,
                        .decay = 18.0,
                        .release = 0.03});
        buffer.AddNoise({.start = at + secondsPerBeat / 2,
                         .length = 0.04,
                         .gain = 0.05f,
                         .decay = 60.0,
                         .highPass = 7000.0});
    }
}

}  // namespace engine

/*
 * Turns note text into a MusicScore. Score lets Check refuse the song first, so the later sums
 * start from finite, positive tempo, length and steps. The parts are then written in order, the
 * drums after them, and Finish comes last because it measures the loudest sample of everything
 * added. WritePart walks the tokens and keeps the time, WriteNote turns a chord into tones, and
 * both ask NoteFrequency, one to report a bad note and the other to skip it. Problems go into the
 * caller's list as text.
 */
#include "engine/audio/MusicSynth.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Far beyond any tune's needs, and small enough that a mistyped number
// cannot ask for millions of drum beats.
constexpr double kMostBpm = 1000.0;
constexpr double kMostBeats = 4096.0;
constexpr double kMostSeconds = 600.0;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The pieces are views into the text, which must outlive them. Empty pieces are dropped, so
// doubled, leading or trailing separators do no harm: two spaces between notes do not make an
// extra step.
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

// Semitones above C within one octave; -1 for anything else, lower case included.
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
    // The length is tested first, which keeps note[at] in range: for "C#" at is already 2, the
    // size, and the test ends there. It also refuses text left over after the octave digit.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8')
        return 0.0;
    // "A4" gives 12 * 5 + 9 = 69 and so exactly 440 Hz; "Bb3" gives 12 * 4 + 10 = 58, eleven
    // semitones lower, about 233 Hz. An accidental may cross the octave: "Cb4" is 59, the same as
    // "B3".
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool MusicSynth::Check(const Song& song, std::vector<std::string>& problems) {
    // The list may already hold entries from the caller, so success means that none were added,
    // not that it is empty.
    const std::size_t before = problems.size();
    auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    if (!positive(song.bpm) || song.bpm > kMostBpm)
        problems.push_back("the tempo " + Number(song.bpm) + " is not a number of beats a minute in (0, " +
                           Number(kMostBpm) + "]");
    // Both limits together still allow too much: 4096 beats at 120 a minute last 2048 s. The
    // length in seconds is therefore tested too, but only when tempo and beats are each usable, so
    // that it never divides by zero.
    if (!positive(song.beats) || song.beats > kMostBeats)
        problems.push_back("the loop of " + Number(song.beats) + " beats is not a length in (0, " +
                           Number(kMostBeats) + "]");
    else if (positive(song.bpm) && song.beats * 60.0 / song.bpm > kMostSeconds)
        problems.push_back("the loop lasts " + Number(song.beats * 60.0 / song.bpm) + " s; " +
                           Number(kMostSeconds) + " s at most");
    for (std::size_t i = 0; i < song.parts.size(); ++i) {
        const Part& part = song.parts[i];
        if (!positive(part.stepBeats))
            problems.push_back("part " + std::to_string(i + 1) + ": a step of " + Number(part.stepBeats) +
                               " beats is not a positive length");
        if (!std::isfinite(part.gain) || !std::isfinite(part.decay) || part.decay < 0.0)
            problems.push_back("part " + std::to_string(i + 1) + ": a gain of " + Number(part.gain) +
                               " and a decay of " + Number(part.decay) +
                               " per second: both must be finite, the decay 0 or more");
    }
    return problems.size() == before;
}

std::shared_ptr<const MusicScore> MusicSynth::Score(const Song& song, std::vector<std::string>& problems) {
    if (!Check(song, problems))
        return nullptr;
    const double secondsPerBeat = 60.0 / song.bpm;
    const double seconds = song.beats * secondsPerBeat;
    // Rounded to the nearest frame. The noise seed is fixed, so the same song gives the same score
    // every time.
    auto score = std::make_shared<MusicScore>(
        static_cast<std::size_t>(seconds * AudioClip::kSampleRate + 0.5), 0xBEA7u);
    for (std::size_t i = 0; i < song.parts.size(); ++i)
        WritePart(*score, song.parts[i], static_cast<int>(i + 1), song.beats, secondsPerBeat, problems);
    if (song.drums)
        WriteDrums(*score, song.beats, secondsPerBeat);
    score->Finish(0.7f);
    // A song can have voices and still be silent, for instance when every gain is 0 and there are
    // no drums.
    if (score->VoiceCount() == 0 || score->IsSilent()) {
        problems.push_back("the song plays no note");
        return nullptr;
    }
    return score;
}

void MusicSynth::WritePart(MusicScore& score, const Part& part, int number, double loopBeats,
                           double secondsPerBeat, std::vector<std::string>& problems) {
    const double step = part.stepBeats * secondsPerBeat;
    const std::string where = "part " + std::to_string(number);
    std::string_view held;
    double heldStart = 0.0;
    double time = 0.0;
    int steps = 0;
    // Writes the chord being held, if there is one, with the length it has reached by now. With
    // steps of 0.25 s, "C4 - . E4" writes C4 at 0 for 0.5 s when the rest arrives, and E4 at 0.75
    // s for 0.25 s at the end.
    auto flush = [&] {
        if (!held.empty())
            WriteNote(score, part, held, heldStart, time - heldStart);
        held = {};
    };
    for (std::string_view token : Split(part.notes, ' ')) {
        if (token == "|")
            continue;
        // Counted after bar marks are skipped, so the step number in a message counts only tokens
        // that take time.
        ++steps;
        // A hold only lets time pass, which lengthens the held chord; after a rest, or at the very
        // start, there is none and it is silent too.
        if (token != "-") {
            flush();
            if (token != ".") {
                for (std::string_view note : Split(token, '+')) {
                    if (NoteFrequency(note) <= 0.0)
                        problems.push_back(where + ", step " + std::to_string(steps) + ": '" +
                                           std::string(note) + "' is not a note; left out");
                }
                held = token;
                heldStart = time;
            }
        }
        time += step;
    }
    // No token follows the last chord to end it.
    flush();
    // The small margin absorbs rounding: three steps of 0.1 beats come out slightly above 0.3.
    // Running over is reported but does not stop the song.
    if (steps * part.stepBeats > loopBeats * (1.0 + 1e-9))
        problems.push_back(where + " runs " + Number(steps * part.stepBeats) + " beats, past the loop's " +
                           Number(loopBeats) + "; what follows is never heard");
}

void MusicSynth::WriteNote(MusicScore& score, const Part& part, std::string_view chord, double start,
                           double length) {
    for (std::string_view note : Split(chord, '+')) {
        const double frequency = NoteFrequency(note);
        // WritePart has already reported this note; the rest of the chord still sounds.
        if (frequency <= 0.0)
            continue;
        score.AddTone({.start = start,
                       .length = length,
                       .frequency = frequency,
                       .wave = part.wave,
                       .gain = part.gain,
                       .attack = 0.01,
                       .decay = part.decay,
                       .release = 0.04});
    }
}

void MusicSynth::WriteDrums(MusicScore& score, double beats, double secondsPerBeat) {
    for (int beat = 0; beat < static_cast<int>(beats); ++beat) {
        const double at = beat * secondsPerBeat;
        // A falling tone makes the kick, stronger on beats 0, 2, 4 and so on.
        score.AddTone({.start = at,
                       .length = 0.12,
                       .frequency = 130.0,
                       .endFrequency = 45.0,
                       .gain = beat % 2 == 0 ? 0.35f : 0.22f,
                       .decay = 18.0,
                       .release = 0.03});
        // Half a beat after the kick: 0.25 s at 120 beats a minute.
        score.AddNoise({.start = at + secondsPerBeat / 2,
                        .length = 0.04,
                        .gain = 0.05f,
                        .decay = 60.0,
                        .highPass = 7000.0});
    }
}

}  // namespace engine

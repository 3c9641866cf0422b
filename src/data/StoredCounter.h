#pragma once

#include <string_view>

// Reads the stored counters whose value the game indexes or compares with a
// fixed count (level numbers, offer indices, the daily-reward day). A save
// edited by hand or damaged may hold anything; a value outside the counter's
// range is clamped into it when read and the clamp is logged with the key, so
// a level 10000 or -3 plays the nearest real level instead of soft-locking
// the game. Nothing is written back: the save keeps what it holds until the
// game stores a new value.
class StoredCounter {
public:
    StoredCounter() = delete;

    // The stored value of `key` clamped into its range; a key without a range
    // reads as stored.
    static int Read(std::string_view key, int defaultValue = 0);
    // The skin progress, finite and within 0..1 (1 opens the offer).
    static float ReadProgress(std::string_view key);
    // Each damaged value is logged once per run; tests start afresh.
    static void ForgetReportsForTests();
};

/*
 * Builds random version 4 UUID text from two 64-bit random words.
 */
#include "KorbaltFoundation/base/RequestId.h"

#include <cstdint>
#include <random>

namespace KorbaltFoundation {

std::string RequestId::NewUuid() {
    // One generator per thread, seeded on first use, so no lock is needed.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;    // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        const std::uint64_t word = i < 16 ? high : low;
        // Takes the highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts the
        // low word at 60 again.
        const int shift = 60 - 4 * (i % 16);
        text.push_back(kHex[(word >> shift) & 0xF]);
        if (i == 7 || i == 11 || i == 15 || i == 19) {
            text.push_back('-');
        }
    }
    return text;
}

}  // namespace KorbaltFoundation

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/LocalDateTime.h"

namespace engine {

// Local date and time now, and the one text form the game stores them in:
// "YYYY-MM-DDTHH:MM:SS" (ISO 8601 local time, no zone).
class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    LocalClock();  // the system's local time
    explicit LocalClock(Source source);

    LocalDateTime Now() const { return source_(); }
    static LocalDateTime SystemNow();

    static std::string Format(const LocalDateTime& time);
    // Exactly the format above with a real calendar date; nothing otherwise.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    static bool IsValid(const LocalDateTime& time);

    // Results are kept within Earliest()..Latest().
    static LocalDateTime AddSeconds(const LocalDateTime& time, std::int64_t seconds);
    // `to` − `from`, in seconds (negative when `to` is earlier).
    static std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

private:
    Source source_;
};

}  // namespace engine

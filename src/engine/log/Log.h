#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: every warning and error text the game quotes goes through
// here unchanged, so tests can assert on the exact words.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Silences console output (benchmarks, headless tools printing JSON).
    static void SetQuiet(bool quiet);

    // A value from outside (a save, a file) as it may be quoted in a line:
    // at most `limit` bytes, then how much was left out.
    static std::string Excerpt(std::string_view text, std::size_t limit = 80);
    // No line is longer than this; the rest is cut, with its size.
    static constexpr std::size_t kMaxLine = 4096;

private:
    static void Write(LogLevel level, std::string_view text);
};

// Records every log line while alive; tests create one to assert on the log.
// Captures nest: each sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine

/*
 * Sends log lines to the console and to every live LogCapture. Info, Warning and Error all go
 * through Write, which cuts an overlong line, copies it into the registered captures and then
 * passes it to one shared spdlog logger. SetQuiet changes only the logger's level, so captures go
 * on recording while the console is silent.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// A local static is built on first use, so code that logs during static initialisation finds it
// ready.
std::mutex& CaptureMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

spdlog::logger& Logger() {
    // Logs go to stderr so that headless tools can print JSON on stdout.
    static std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("looline");
    return *logger;
}

}  // namespace

// The limit covers the quoted bytes only, and the note comes on top: 100 bytes with a limit of 80
// give the first 80 and "... (20 more bytes)".
std::string Log::Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size() - limit) +
           " more bytes)";
}

void Log::Write(LogLevel level, std::string_view whole) {
    // Owns the cut text that the view below may point to, so it must live until the end of the
    // function. Empty means the line fitted.
    const std::string capped = whole.size() > kMaxLine ? Excerpt(whole, kMaxLine) : std::string();
    const std::string_view text = capped.empty() ? whole : std::string_view(capped);
    {
        // Held only while the captures are filled; the console write relies on the logger's own
        // locking.
        std::lock_guard lock(CaptureMutex());
        for (LogCapture* capture : Captures()) {
            capture->lines_.push_back({level, std::string(text)});
        }
    }
    switch (level) {
        case LogLevel::Info:
            // The text is passed as an argument, not as the format, so braces in it are printed as
            // they are.
            Logger().info("{}", text);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", text);
            break;
        case LogLevel::Error:
            Logger().error("{}", text);
            break;
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::SetQuiet(bool quiet) {
    Logger().set_level(quiet ? spdlog::level::off : spdlog::level::info);
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CaptureMutex());
    auto& list = Captures();
    // Removes by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line that holds the text twice adds 1.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace KorbaltFoundation {

// An append-only log of one JSON object per line. Each line is flushed as it
// is written, so a crash loses at most the line in flight. Safe from any thread.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);

    // `line` is one serialized JSON object without its newline.
    void Append(const std::string& line);
    const std::filesystem::path& Path() const { return file_; }

private:
    bool EnsureOpen();

    std::filesystem::path file_;
    std::mutex lock_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace KorbaltFoundation

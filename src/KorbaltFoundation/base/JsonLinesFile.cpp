/*
 * Appends lines to a file that is opened on the first write, so a log nobody writes to creates no
 * file or folder. One lock covers both opening and writing, which keeps lines from different
 * threads whole.
 */
#include "KorbaltFoundation/base/JsonLinesFile.h"

#include <system_error>

#include "engine/log/Log.h"

namespace KorbaltFoundation {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesFile::Append(const std::string& line) {
    std::lock_guard guard(lock_);
    if (!EnsureOpen()) {
        return;
    }
    out_ << line << '\n';
    out_.flush();
}

bool JsonLinesFile::EnsureOpen() {
    if (out_.is_open()) {
        return true;
    }
    // After one failed open, later lines are dropped without another try for the life of this
    // object.
    if (failed_) {
        return false;
    }
    std::error_code error;
    if (file_.has_parent_path()) {
        // The error is not checked here, because a folder that could not be made shows up as a
        // failed open below.
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    out_.open(file_, std::ios::app);
    if (!out_.is_open()) {
        // Said once: a log that cannot be written must not flood the game's log.
        failed_ = true;
        engine::Log::Error(file_.string() + ": cannot open for appending; these records are not kept");
        return false;
    }
    return true;
}

}  // namespace KorbaltFoundation

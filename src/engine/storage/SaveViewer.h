#pragma once

#include <filesystem>
#include <iosfwd>

namespace engine {

// Shows a save as it is, for --dump-save: it never changes, creates or moves
// a file. The save and its write-ahead log are copied to a private folder and
// the copy is read; whatever can be read is printed as one JSON object on
// `out`, and whatever is wrong (a file that is not a save, unreadable rows, a
// data folder that is not a folder or cannot be written) is said on `err`.
// Returns the exit code: 0 when the save is sound (or there is none yet),
// 1 when anything is wrong.
class SaveViewer {
public:
    static int Dump(const std::filesystem::path& saveFile, std::ostream& out, std::ostream& err);
};

}  // namespace engine

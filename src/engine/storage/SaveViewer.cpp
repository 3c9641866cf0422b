/*
 * Prints a save as JSON from a temporary copy, because opening a SQLite file that has a
 * write-ahead log can change both. Dump checks the folder, copies the save, loads the copy through
 * StoreFile and writes the entries to out. Problems go to err and make the result 1, but out still
 * gets a JSON object, empty when nothing could be read.
 */
#include "engine/storage/SaveViewer.h"

#include <unistd.h>

#include <ostream>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/internal/StoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A private copy of the save and its log; removed when done.
class ScratchCopy {
public:
    explicit ScratchCopy(const fs::path& save) {
        std::error_code ec;
        // The process id keeps two dumps running at once out of each other's folder; leftovers
        // under the same name are cleared first.
        dir_ = fs::temp_directory_path(ec) / ("looline_dump_save_" + std::to_string(getpid()));
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_, ec);
        file_ = dir_ / save.filename();
        fs::copy_file(save, file_, ec);
        error_ = ec ? ec.message() : "";
        // Recent changes may exist only in the log, so without it the dump could show older
        // values.
        if (!ec && fs::exists(save.string() + "-wal", ec)) {
            fs::copy_file(save.string() + "-wal", file_.string() + "-wal", ec);
        }
    }
    ~ScratchCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Not copyable, as the destructor of one copy would remove the folder under the other.
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    const fs::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

private:
    fs::path dir_;
    fs::path file_;
    std::string error_;
};

bool CheckFolder(const fs::path& folder, std::ostream& err) {
    std::error_code ec;
    // A missing folder is no problem, because KeyValueStore::Open creates it.
    if (!fs::exists(folder, ec))
        return true;
    if (!fs::is_directory(folder, ec)) {
        err << "dump-save: " << folder.string() << " is not a folder; the game cannot keep a save there\n";
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        err << "dump-save: " << folder.string()
            << " cannot be written; the game would keep its progress in memory only\n";
        return false;
    }
    return true;
}

}  // namespace

int SaveViewer::Dump(const fs::path& saveFile, std::ostream& out, std::ostream& err) {
    bool sound = CheckFolder(saveFile.parent_path(), err);
    std::error_code ec;
    if (!fs::is_regular_file(saveFile, ec)) {
        // No save at all is a normal state and gives "{}" with 0; something else in its place,
        // such as a folder, gives "{}" with 1.
        if (fs::exists(saveFile, ec)) {
            err << "dump-save: " << saveFile.string() << " is not a file\n";
            sound = false;
        }
        out << "{}" << std::endl;
        return sound ? 0 : 1;
    }
    StoreEntries entries;
    {
        const ScratchCopy copy(saveFile);
        // Catches what StoreFile logs while opening and loading, so the loop below can pass it to
        // err.
        LogCapture log;
        if (!copy.Error().empty()) {
            err << "dump-save: cannot read " << saveFile.string() << ": " << copy.Error() << "\n";
            sound = false;
        } else if (StoreFile::OpenResult opened = StoreFile::Open(copy.File()); opened.file) {
            opened.file->Load(entries);
        } else {
            err << "dump-save: " << saveFile.string() << " is not a valid save (" << opened.reason
                << "); the game would move it aside and start afresh\n";
            sound = false;
        }
        for (const LogLine& line : log.Lines()) {
            // Any other level counts as a problem and makes the result 1, though the entries that
            // did load are still printed.
            if (line.level == LogLevel::Info)
                continue;
            err << "dump-save: " << line.text << "\n";
            sound = false;
        }
    }
    out << KeyValueStore::DumpJson(entries) << std::endl;
    return sound ? 0 : 1;
}

}  // namespace engine

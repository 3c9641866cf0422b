#pragma once

#include "engine/storage/StoreValue.h"
#include "engine/storage/internal/SqliteConnection.h"
#include "engine/storage/internal/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The store's file on disk: one SQLite database in WAL mode holding one row
// per key (key, kind, value). Every change is its own transaction, so a kill
// at any moment loses at most the change in flight.
class StoreFile {
public:
    enum class Status {
        Opened,
        NotAStore,   // the file holds something else; it may be moved aside
        CannotOpen,  // the file could not be reached; leave it where it is
    };

    // Lets Open build a StoreFile through make_unique while nobody else can.
    class Token {
        friend class StoreFile;
        Token() = default;
    };

    struct OpenResult {
        Status status = Status::CannotOpen;
        std::unique_ptr<StoreFile> file;
        std::string reason;  // why it failed, for the log
    };

    // Opens the store at `path`, creating an empty one when the file is new.
    static OpenResult Open(const std::filesystem::path& path);
    StoreFile(Token, std::filesystem::path path, std::unique_ptr<SqliteConnection> db);

    // Adds every readable row to `entries`; rows it cannot read are logged
    // and left untouched in the file.
    void Load(StoreEntries& entries);

    // Each returns false on failure, with LastError() telling why; the file
    // is left as it was before the call.
    bool Put(std::string_view key, const StoreValue& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    // Moves the write-ahead log into the database file and syncs it.
    bool Checkpoint();

    const std::string& LastError() const { return lastError_; }

private:
    bool PrepareStatements();
    void BindValue(const StoreValue& value);
    bool Finish(SqliteStatement& statement, int code);

    std::filesystem::path path_;
    std::unique_ptr<SqliteConnection> db_;
    SqliteStatement put_;
    SqliteStatement remove_;
    SqliteStatement removeAll_;
    std::string lastError_;
};

}  // namespace engine

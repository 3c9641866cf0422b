#pragma once

#include "engine/storage/internal/SqliteStatement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// Owns one SQLite connection. Result codes are SQLite's own (SQLITE_OK, ...).
class SqliteConnection {
public:
    // Opens (or creates) the file for reading and writing; check OpenCode().
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    int OpenCode() const { return openCode_; }

    // Runs statements that return no rows of interest.
    int Exec(std::string_view sql);
    // Runs a one-row query and returns its first column as text, or nothing
    // on failure (LastCode() tells why) or when there is no row.
    std::optional<std::string> QueryText(std::string_view sql);
    // An invalid statement on failure; ErrorMessage() tells why.
    SqliteStatement Prepare(std::string_view sql);

    // Closing the last connection normally folds the write-ahead log into the
    // file and deletes it; turned off, both files are left exactly as found.
    void SetCheckpointOnClose(bool enabled);

    int LastCode() const { return lastCode_; }
    std::string ErrorMessage() const;
    bool InTransaction() const;

private:
    sqlite3* db_ = nullptr;
    int openCode_ = 0;
    int lastCode_ = 0;
};

}  // namespace engine

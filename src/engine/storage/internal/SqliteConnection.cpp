/*
 * Wraps one SQLite handle; opening it, running SQL and preparing statements each leave a result
 * code in lastCode_. The open result is also kept in openCode_, because later calls overwrite
 * lastCode_. Stepping a statement obtained from Prepare does not update lastCode_; its caller gets
 * the code from Step itself.
 */
#include "engine/storage/internal/SqliteConnection.h"

#include <sqlite3.h>

namespace engine {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // One connection per store, used from the main thread only.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    openCode_ = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    lastCode_ = openCode_;
    if (openCode_ == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
    }
}

SqliteConnection::~SqliteConnection() {
    // The v2 close accepts a null handle, and defers the real close while prepared statements
    // still exist.
    sqlite3_close_v2(db_);
}

int SqliteConnection::Exec(std::string_view sql) {
    lastCode_ = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
    return lastCode_;
}

std::optional<std::string> SqliteConnection::QueryText(std::string_view sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Valid())
        return std::nullopt;
    const int step = statement.Step();
    if (step == SQLITE_ROW) {
        lastCode_ = SQLITE_OK;
        return statement.ColumnText(0);
    }
    // Having no row counts as success, so LastCode() tells an empty result from a failed query.
    lastCode_ = step == SQLITE_DONE ? SQLITE_OK : step;
    return std::nullopt;
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement in the text is compiled.
    lastCode_ = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &statement, nullptr);
    return SqliteStatement(statement);
}

std::string SqliteConnection::ErrorMessage() const {
    // SQLite leaves the handle null when it cannot allocate one, so the message must come from the
    // open code.
    if (db_ == nullptr)
        return sqlite3_errstr(openCode_);
    return sqlite3_errmsg(db_);
}

void SqliteConnection::SetCheckpointOnClose(bool enabled) {
    // SQLite's option disables the checkpoint, hence the inverted flag.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

bool SqliteConnection::InTransaction() const {
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

}  // namespace engine

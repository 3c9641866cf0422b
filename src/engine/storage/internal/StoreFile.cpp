#include "engine/storage/internal/StoreFile.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Marks a database as ours, so a foreign SQLite file is never taken for a store.
constexpr int kApplicationId = 0x4C6F6F4C;
constexpr int kFormatVersion = 1;
// The store holds its file while open; another opener waits this long (a
// previous copy of the game may be closing) and then runs in memory.
constexpr int kBusyTimeoutMs = 500;

enum Kind : int { kIntKind = 0, kFloatKind = 1, kTextKind = 2 };

using Status = StoreFile::Status;
using OpenResult = StoreFile::OpenResult;

bool MeansNotAStore(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Failure(const SqliteConnection& db, std::string_view what) {
    const Status status = MeansNotAStore(db.LastCode()) ? Status::NotAStore : Status::CannotOpen;
    return {status, nullptr, std::string(what) + ": " + db.ErrorMessage()};
}

OpenResult NotAStore(std::string reason) {
    return {Status::NotAStore, nullptr, std::move(reason)};
}

std::optional<long long> QueryNumber(SqliteConnection& db, std::string_view sql) {
    const std::optional<std::string> text = db.QueryText(sql);
    if (!text)
        return std::nullopt;
    return std::stoll(*text);
}

OpenResult CreateSchema(SqliteConnection& db) {
    // One transaction, so a kill half-way leaves an empty file, not a
    // marked file without its table.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kFormatVersion) +
        ";"
        "COMMIT;";
    if (db.Exec(sql) != SQLITE_OK) {
        OpenResult failure = Failure(db, "cannot create the store");
        if (db.InTransaction())
            db.Exec("ROLLBACK");
        return failure;
    }
    return {Status::Opened, nullptr, {}};
}

bool HasEntriesTable(SqliteConnection& db) {
    // The key must be the primary key: every write replaces a row by its key.
    const std::optional<std::string> columns = db.QueryText(
        "SELECT group_concat(name || ':' || pk, ',') FROM"
        " (SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid)");
    return columns && *columns == "key:1,kind:0,value:0";
}

struct Header {
    long long tables = 0;
    long long applicationId = 0;
    long long version = 0;
};

// Stops at the first query that fails, so LastCode() still tells why.
std::optional<Header> ReadHeader(SqliteConnection& db) {
    Header header;
    const std::pair<std::string_view, long long*> queries[] = {
        {"SELECT count(*) FROM sqlite_master", &header.tables},
        {"PRAGMA application_id", &header.applicationId},
        {"PRAGMA user_version", &header.version},
    };
    for (const auto& [sql, field] : queries) {
        const std::optional<long long> number = QueryNumber(db, sql);
        if (!number)
            return std::nullopt;
        *field = *number;
    }
    return header;
}

// SQLite reads a cut page as if its missing bytes were zeros, so a file cut
// inside a page looks valid. The database file only ever grows by whole
// pages; when no write-ahead log could still repair it, a ragged size is
// damage.
bool IsCutShort(SqliteConnection& db, const std::filesystem::path& path) {
    std::error_code ec;
    const auto walSize = std::filesystem::file_size(path.string() + "-wal", ec);
    if (!ec && walSize > 0)
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    const std::optional<long long> pageSize = QueryNumber(db, "PRAGMA page_size");
    return !ec && pageSize && *pageSize > 0 && size % static_cast<std::uintmax_t>(*pageSize) != 0;
}

OpenResult CheckFormat(SqliteConnection& db, const std::filesystem::path& path) {
    const std::optional<Header> header = ReadHeader(db);
    if (!header)
        return Failure(db, "cannot read its header");
    if (header->tables == 0 && header->applicationId == 0 && header->version == 0) {
        return CreateSchema(db);
    }
    if (header->applicationId != kApplicationId) {
        return NotAStore("it is another SQLite database (application id " +
                         std::to_string(header->applicationId) + ")");
    }
    if (header->version != kFormatVersion) {
        return NotAStore("unknown store version " + std::to_string(header->version));
    }
    if (!HasEntriesTable(db))
        return NotAStore(
            "its entries table is missing or malformed: it needs the columns key (its primary key), "
            "kind and value");
    if (IsCutShort(db, path))
        return NotAStore("it was cut short inside a page");
    const std::optional<std::string> check = db.QueryText("PRAGMA quick_check");
    if (!check)
        return Failure(db, "integrity check failed");
    if (*check != "ok")
        return NotAStore("integrity check failed: " + *check);
    return {Status::Opened, nullptr, {}};
}

void UseWriteAheadLog(SqliteConnection& db, const std::filesystem::path& path) {
    // NORMAL keeps every commit across a crash of the game (not of the
    // machine) at a fraction of the cost of FULL; Flush() syncs the rest.
    const std::optional<std::string> mode = db.QueryText("PRAGMA journal_mode=WAL");
    if (!mode || *mode != "wal") {
        Log::Warning("KeyValueStore: " + path.string() +
                     " cannot use a write-ahead log: " + db.ErrorMessage());
    }
    db.Exec("PRAGMA synchronous=NORMAL");
}

std::optional<StoreValue> ReadValue(const SqliteStatement& row, std::string& why) {
    const std::int64_t kind = row.ColumnInt(1);
    const int type = row.ColumnType(2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        const std::int64_t value = row.ColumnInt(2);
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
        why = "its integer does not fit 32 bits";
        return std::nullopt;
    }
    if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(row.ColumnDouble(2));
    }
    // SQLite cannot hold a NaN: it stores one as NULL.
    if (kind == kFloatKind && type == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    if (kind == kTextKind && type == SQLITE_TEXT)
        return row.ColumnText(2);
    why = "kind " + std::to_string(kind) + " does not match its value";
    return std::nullopt;
}

}  // namespace

StoreFile::StoreFile(Token, std::filesystem::path path, std::unique_ptr<SqliteConnection> db)
    : path_(std::move(path)), db_(std::move(db)) {}

OpenResult StoreFile::Open(const std::filesystem::path& path) {
    auto db = std::make_unique<SqliteConnection>(path);
    if (db->OpenCode() != SQLITE_OK)
        return Failure(*db, "cannot open it");
    db->Exec("PRAGMA busy_timeout=" + std::to_string(kBusyTimeoutMs));
    // The file is held for the life of the store: a commit then costs no
    // file-lock calls and no shared-memory index, and a second copy of the
    // game cannot write the same save behind this one's back.
    db->Exec("PRAGMA locking_mode=EXCLUSIVE");
    // A file that turns out not to be ours is moved aside as it was found,
    // with its write-ahead log, so nothing of it is lost.
    db->SetCheckpointOnClose(false);
    OpenResult result = CheckFormat(*db, path);
    if (result.status != Status::Opened)
        return result;
    db->SetCheckpointOnClose(true);
    UseWriteAheadLog(*db, path);
    result.file = std::make_unique<StoreFile>(Token{}, path, std::move(db));
    if (!result.file->PrepareStatements()) {
        // The format checks passed, yet the statements every save needs do
        // not compile: whatever the file is, it is not a usable save.
        return {Status::NotAStore, nullptr, "cannot prepare its statements: " + result.file->lastError_};
    }
    return result;
}

bool StoreFile::PrepareStatements() {
    // Each failure is read at once: a later statement that compiles resets
    // SQLite's message to "not an error".
    const auto prepare = [this](SqliteStatement& statement, std::string_view sql) {
        statement = db_->Prepare(sql);
        if (!statement.Valid() && lastError_.empty())
            lastError_ = db_->ErrorMessage();
        return statement.Valid();
    };
    lastError_.clear();
    const bool put = prepare(put_,
                             "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"
                             " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    const bool remove = prepare(remove_, "DELETE FROM entries WHERE key = ?1");
    const bool removeAll = prepare(removeAll_, "DELETE FROM entries");
    return put && remove && removeAll;
}

void StoreFile::Load(StoreEntries& entries) {
    SqliteStatement rows = db_->Prepare("SELECT key, kind, value FROM entries");
    int code = rows.Valid() ? rows.Step() : db_->LastCode();
    for (; code == SQLITE_ROW; code = rows.Step()) {
        std::string key = rows.ColumnText(0);
        std::string why;
        std::optional<StoreValue> value = ReadValue(rows, why);
        if (value) {
            entries.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("KeyValueStore: ignored the entry \"" + Log::Excerpt(key) + "\" of " +
                         path_.string() + ": " + why + "; it is left in the file");
        }
    }
    if (code != SQLITE_DONE) {
        Log::Error("KeyValueStore: could not read every entry of " + path_.string() + ": " +
                   db_->ErrorMessage());
    }
}

void StoreFile::BindValue(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        put_.BindInt(2, kIntKind);
        put_.BindInt(3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        put_.BindInt(2, kFloatKind);
        if (std::isnan(*f)) {
            put_.BindNull(3);
        } else {
            put_.BindDouble(3, *f);
        }
    } else {
        put_.BindInt(2, kTextKind);
        put_.BindText(3, std::get<std::string>(value));
    }
}

bool StoreFile::Put(std::string_view key, const StoreValue& value) {
    put_.BindText(1, key);
    BindValue(value);
    return Finish(put_, put_.Step());
}

bool StoreFile::Remove(std::string_view key) {
    remove_.BindText(1, key);
    return Finish(remove_, remove_.Step());
}

bool StoreFile::RemoveAll() {
    return Finish(removeAll_, removeAll_.Step());
}

bool StoreFile::Checkpoint() {
    const std::optional<std::string> busy = db_->QueryText("PRAGMA wal_checkpoint(TRUNCATE)");
    if (busy && *busy == "0")
        return true;
    lastError_ = busy ? std::string("the file is busy") : db_->ErrorMessage();
    return false;
}

bool StoreFile::Finish(SqliteStatement& statement, int code) {
    if (code != SQLITE_DONE)
        lastError_ = db_->ErrorMessage();
    statement.Reset();
    // A failed statement may leave its transaction open; end it so the next
    // write starts clean and the file keeps its last committed state.
    if (code != SQLITE_DONE && db_->InTransaction())
        db_->Exec("ROLLBACK");
    return code == SQLITE_DONE;
}

}  // namespace engine

/*
 * Answers reads from a sorted map in memory, found through a hash index, and copies each change to
 * a StoreFile when there is one. Opening makes the folder, opens the file, moves it aside and
 * tries once more if it is not a store, then loads the rows and builds the index. Sets and deletes
 * change the mirror first and then call Write, which sends the mirror's state of that key to the
 * file. Keys that fail wait in unwritten_ until another write succeeds or Flush runs.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/log/Log.h"
#include "engine/storage/internal/StoreFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// "<file>.corrupt-<stamp>", with a counter when that name is already taken:
// a file moved aside is never overwritten.
fs::path CorruptName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path name = base;
    std::error_code ec;
    // The "-wal" name counts as taken too, because MoveCompanions renames the log onto it. After
    // the plain name come "-2", "-3" and so on.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name.string() + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// The write-ahead log and its index belong to the bad file; left behind, the
// log would be replayed into the fresh store.
void MoveCompanions(const fs::path& file, const fs::path& aside) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = file.string() + suffix;
        std::error_code ec;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, aside.string() + suffix, ec);
        if (ec) {
            Log::Error("KeyValueStore: could not move " + from.string() + " aside: " + ec.message());
        }
    }
}

// The main file goes first: if its rename fails, the companions have not been touched and still
// lie beside it. False makes OpenOrRecover give up on the file, and the store then lives in
// memory.
bool MoveAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = CorruptName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("KeyValueStore: " + file.string() + " is not a valid store (" + reason +
                   ") and could not be moved aside to " + aside.string() + ": " + ec.message());
        return false;
    }
    MoveCompanions(file, aside);
    Log::Error("KeyValueStore: " + file.string() + " is not a valid store (" + reason +
               "); moved it aside to " + aside.string() + " and started a fresh store");
    return true;
}

std::unique_ptr<StoreFile> OpenOrRecover(const fs::path& file) {
    StoreFile::OpenResult result = StoreFile::Open(file);
    // Only a file that is not a store is moved. One that fails to open for another reason stays
    // where it is, since it may hold a good save.
    if (result.status == StoreFile::Status::NotAStore) {
        if (!MoveAside(file, result.reason))
            return nullptr;
        result = StoreFile::Open(file);
    }
    if (result.status != StoreFile::Status::Opened) {
        Log::Error("KeyValueStore: could not open " + file.string() + " (" + result.reason +
                   "); the store is kept in memory and nothing will be saved");
    }
    return std::move(result.file);
}

bool MakeFolder(const fs::path& file) {
    const fs::path folder = file.parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (folder.empty())
        return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec)
        return true;
    Log::Error("KeyValueStore: could not create the folder " + folder.string() + " for " + file.string() +
               " (" + ec.message() + "); the store is kept in memory and nothing will be saved");
    return false;
}

// The shortest decimal that reads back as the same float, so 0.1f dumps as
// 0.1 rather than 0.10000000149011612.
nlohmann::json FloatJson(float value) {
    if (!std::isfinite(value))
        return nullptr;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Read back as a double because that is how the JSON library keeps and prints fractions; a
    // direct cast from float would bring the extra digits along.
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

nlohmann::json ValueJson(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return *i;
    if (const auto* f = std::get_if<float>(&value))
        return FloatJson(*f);
    // Text is the last kind left. A kind added to StoreValue needs its own case above, or std::get
    // throws here.
    return std::get<std::string>(value);
}

}  // namespace

KeyValueStore::KeyValueStore(Token, fs::path file, std::unique_ptr<StoreFile> disk)
    : file_(std::move(file)), disk_(std::move(disk)) {
    if (disk_)
        disk_->Load(entries_);
    // Load fills entries_ without going through Set, so the index has to be built afterwards.
    RebuildIndex();
}

void KeyValueStore::RebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
}

// Defined here because deleting disk_ needs the full StoreFile, which the header only declares.
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
    // The path is passed on even when disk is null; that is how LostItsFile tells a failed open
    // from OpenInMemory, which passes an empty path.
    std::unique_ptr<StoreFile> disk = MakeFolder(file) ? OpenOrRecover(file) : nullptr;
    return std::make_unique<KeyValueStore>(Token{}, file, std::move(disk));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::make_unique<KeyValueStore>(Token{}, fs::path(), nullptr);
}

template <typename T>
const T* KeyValueStore::Find(std::string_view key) const {
    const auto it = index_.find(key);
    // get_if gives null for another kind as well, so the getters need one check for both cases:
    // GetInt on a key holding 1.5f returns its default.
    return it == index_.end() ? nullptr : std::get_if<T>(&it->second->second);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::Set(std::string_view key, StoreValue value) {
    StoreEntries::iterator it;
    if (const auto found = index_.find(key); found != index_.end()) {
        it = found->second;
        it->second = std::move(value);
    } else {
        it = entries_.emplace(std::string(key), std::move(value)).first;
        // The index must view the key inside the map node; the caller's own key may be gone after
        // this call.
        index_.emplace(it->first, it);
    }
    Write(it->first, "save " + Quoted(key));
}

// Looks the value up at the time of writing, so a retry sends the latest state: if setting a key
// to 5 failed and the key was then deleted, the retry removes it. Needs disk_ to be set.
bool KeyValueStore::WriteKey(std::string_view key) {
    const auto found = index_.find(key);
    return found != index_.end() ? disk_->Put(key, found->second->second) : disk_->Remove(key);
}

void KeyValueStore::Write(std::string_view key, std::string_view what) {
    if (!disk_)
        return;
    if (WriteKey(key)) {
        // The file now has this key's newest state, so an earlier failure of the same key is
        // settled.
        if (const auto done = unwritten_.find(key); done != unwritten_.end())
            unwritten_.erase(done);
        WriteUnwritten();
        return;
    }
    unwritten_.emplace(key);
    lostAWrite_ = true;
    ReportFailure(what);
}

// Called after a write went through, so the file may have room again. What
// still fails stays for the next time; it was reported when it first failed.
void KeyValueStore::WriteUnwritten() {
    // A pending wipe goes before the keys. If DeleteAll failed and "a" was then saved, RemoveAll
    // takes "a" out of the file too, so the whole mirror is queued and written back below. If the
    // wipe fails again, the flag and the queue stay as they are.
    if (unwrittenDeleteAll_) {
        if (!disk_->RemoveAll())
            return;
        unwrittenDeleteAll_ = false;
        // Whatever was set since reached the file before it was emptied.
        for (const auto& entry : entries_) unwritten_.insert(entry.first);
    }
    for (auto it = unwritten_.begin(); it != unwritten_.end();) {
        // Uses WriteKey and not Write, which would call back into this method and report the
        // failure again. One key failing does not stop the others.
        it = WriteKey(*it) ? unwritten_.erase(it) : std::next(it);
    }
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return index_.find(key) != index_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    // The file is asked even when the mirror lacks the key: a row the load
    // could not read is still there.
    if (const auto found = index_.find(key); found != index_.end()) {
        // The iterator is copied out and the index entry erased first, because its key is a view
        // into the node that entries_.erase frees.
        const StoreEntries::iterator entry = found->second;
        index_.erase(found);
        entries_.erase(entry);
    }
    Write(key, "delete " + Quoted(key));
}

void KeyValueStore::DeleteAll() {
    index_.clear();
    entries_.clear();
    // Single keys need no retry any more: the wipe covers them, now or later through
    // unwrittenDeleteAll_.
    unwritten_.clear();
    if (!disk_)
        return;
    if (disk_->RemoveAll()) {
        unwrittenDeleteAll_ = false;
        return;
    }
    unwrittenDeleteAll_ = true;
    lostAWrite_ = true;
    ReportFailure("delete every key");
}

void KeyValueStore::Flush() {
    if (!disk_)
        return;
    // Retried first, so that the checkpoint includes whatever gets through now.
    WriteUnwritten();
    if (!disk_->Checkpoint())
        ReportFailure("flush");
}

// Call it right after the failed operation and with disk_ set, since the reason comes from the
// file's last error.
void KeyValueStore::ReportFailure(std::string_view what) {
    Log::Error("KeyValueStore: could not " + std::string(what) + " in " + file_.string() + " (" +
               disk_->LastError() + "); the change is kept in memory for this session only");
}

std::string KeyValueStore::DumpJson() const {
    return DumpJson(entries_);
}

std::string KeyValueStore::DumpJson(const StoreEntries& entries) {
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : entries) dump[key] = ValueJson(value);
    // The replace handler matters: by default the library throws on text that is not valid UTF-8.
    // The -1 puts the dump on one line.
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine

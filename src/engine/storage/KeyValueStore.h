#pragma once

#include "engine/storage/StoreValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class StoreFile;

// The player's key-value store: int, float and text values by key, kept in
// one SQLite file. Every value is mirrored in memory, so reads never touch
// the disk; every change is written through at once in its own transaction,
// so a kill at any moment loses at most the change in flight.
//
// Nothing here throws: a file that is not a store is moved aside and a fresh
// one started, a failed write is logged and the value kept for the session.
// A change that could not be written (a full disk) is written again with the
// next change that reaches the file, so once space comes back the file holds
// the whole session again. Use one store per file, from one thread.
class KeyValueStore {
public:
    // Opens the store at `file`, creating it and its folder when missing.
    // Never null: when no file can be used the store lives in memory only.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // A store that saves nothing (tests, tools).
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    // Lets the factories use make_unique while nobody else can construct.
    class Token {
        friend class KeyValueStore;
        Token() = default;
    };

    KeyValueStore(Token, std::filesystem::path file, std::unique_ptr<StoreFile> disk);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or a key stored under another kind, reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A set replaces the key's value whatever kind it held before.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Syncs every change so far to the database file itself; until then a
    // change survives a crash of the game but not a power cut.
    void Flush();

    // Every entry in key order.
    const StoreEntries& Entries() const { return entries_; }
    // The whole store as one JSON object: numbers as numbers, text as strings
    // (bytes that are not UTF-8 become U+FFFD), NaN and infinities as null.
    std::string DumpJson() const;
    static std::string DumpJson(const StoreEntries& entries);

    bool IsPersistent() const { return disk_ != nullptr; }
    // A change of this session could not be written to the file (the disk is
    // full, the file went away): what the file held before is intact, the
    // change lives in memory until a later write gets it through. Stays set
    // for the session, so the player is told once. A Flush that fails is not
    // one: its changes are already safe in the write-ahead log.
    bool LostAWrite() const { return lostAWrite_; }
    // Opened on a file it could not use (a read-only folder, a save another
    // copy of the game holds): this session's changes will be lost. A store
    // opened in memory on purpose is not one.
    bool LostItsFile() const { return disk_ == nullptr && !file_.empty(); }
    // The file the store was opened on; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    template <typename T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, StoreValue value);
    // Gives the file what the mirror holds for `key`: its value, or its absence.
    bool WriteKey(std::string_view key);
    void Write(std::string_view key, std::string_view what);
    void WriteUnwritten();
    void ReportFailure(std::string_view what);
    void RebuildIndex();

    std::filesystem::path file_;
    std::unique_ptr<StoreFile> disk_;
    StoreEntries entries_;
    // Reads go through a hash of the keys: a tree walk compares long shared
    // prefixes ("is_openui_...") at every level. The views point into the
    // keys of entries_, whose nodes never move.
    std::unordered_map<std::string_view, StoreEntries::iterator> index_;
    // Keys whose last change did not reach the file, and a DeleteAll that did not.
    std::set<std::string, std::less<>> unwritten_;
    bool unwrittenDeleteAll_ = false;
    bool lostAWrite_ = false;
};

}  // namespace engine

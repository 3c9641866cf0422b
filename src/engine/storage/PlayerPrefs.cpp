/*
 * Forwards static calls to the one installed KeyValueStore, held in a global pointer. Reads test
 * the pointer and quietly fall back to the default, while changes go through Writable, which
 * reports the first one dropped. Nothing here locks, so the calls belong on the store's one
 * thread.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

KeyValueStore* g_store = nullptr;
bool g_reportedMissing = false;

// Returns null without a store, so callers must test the result. The flag is shared by all keys:
// of ten dropped changes only the first is logged, under its key.
KeyValueStore* Writable(std::string_view key) {
    if (!g_store && !g_reportedMissing) {
        g_reportedMissing = true;
        Log::Error("PlayerPrefs: no store is open; the change of \"" + std::string(key) + "\" is not saved");
    }
    return g_store;
}

}  // namespace

void PlayerPrefs::SetStore(KeyValueStore* store) {
    g_store = store;
    // Arms the report again, so a change dropped after SetStore(nullptr) is logged once more.
    g_reportedMissing = false;
}

KeyValueStore* PlayerPrefs::Store() {
    return g_store;
}

bool PlayerPrefs::LostItsFile() {
    return g_store && g_store->LostItsFile();
}

bool PlayerPrefs::LostAWrite() {
    return g_store && g_store->LostAWrite();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return g_store ? g_store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return g_store ? g_store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return g_store ? g_store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* store = Writable(key))
        store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* store = Writable(key))
        store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = Writable(key))
        store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return g_store && g_store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = Writable(key))
        store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    // The "*" only fills the key's place in the error message.
    if (auto* store = Writable("*"))
        store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (g_store)
        g_store->Flush();
}

}  // namespace engine

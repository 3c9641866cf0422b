#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

// The process-wide player store as the game sees it: static reads and writes
// by key on whichever store the app (or a test) installed. Without a store,
// reads give the caller's default and writes are dropped with one error, so
// a tool that never opens a save cannot crash the game code it runs.
class PlayerPrefs {
public:
    // Not owned; the installer keeps the store alive while it is installed.
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* Store();
    // The installed store could not use its file, so nothing of this run
    // will be kept (the player should be told).
    static bool LostItsFile();
    // A change of this run could not be written (the disk is full): what was
    // saved before is kept, but this run's progress may not be.
    static bool LostAWrite();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine

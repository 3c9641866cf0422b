#pragma once

#include "engine/storage/PlayerPrefs.h"

namespace engine {

// Installs a store for the lifetime of the scope (tests, tools).
class ScopedPlayerPrefs {
public:
    explicit ScopedPlayerPrefs(KeyValueStore& store);
    ~ScopedPlayerPrefs();
    ScopedPlayerPrefs(const ScopedPlayerPrefs&) = delete;
    ScopedPlayerPrefs& operator=(const ScopedPlayerPrefs&) = delete;

private:
    KeyValueStore* previous_;
};

}  // namespace engine

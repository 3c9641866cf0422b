/*
 * Saves the current PlayerPrefs store before installing another, so nested scopes must end in
 * reverse order.
 */
#include "engine/storage/ScopedPlayerPrefs.h"

namespace engine {

ScopedPlayerPrefs::ScopedPlayerPrefs(KeyValueStore& store) : previous_(PlayerPrefs::Store()) {
    PlayerPrefs::SetStore(&store);
}

ScopedPlayerPrefs::~ScopedPlayerPrefs() {
    PlayerPrefs::SetStore(previous_);
}

}  // namespace engine

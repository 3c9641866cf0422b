// A whole game session without a window, on a real save file, opened as the
// app opens it: the save first, installed as the player's prefs, then the
// session on the same data dir. Shared by the session tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "GameSession.h"
#include "engine/runtime/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"

class HeadlessSession {
public:
    ~HeadlessSession() { Close(); }

    // Opens the save of `dataDir` and starts the game; false when it does not start.
    bool Open(const std::filesystem::path& dataDir) {
        store_ = engine::KeyValueStore::Open(engine::DataDir::SaveFile(dataDir));
        prefs_ = std::make_unique<engine::ScopedPlayerPrefs>(*store_);
        GameSession::Options options;
        options.windowed = false;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.dataDir = dataDir;
        options.online = true;
        session_ = GameSession::Open(options);
        return session_ && session_->StartGame();
    }
    // The session goes before the prefs it reads, and they before their store.
    void Close() {
        session_.reset();
        prefs_.reset();
        store_.reset();
    }

    engine::World& World() { return session_->GetWorld(); }
    // Runs frames until `done` holds or `seconds` of game time have passed.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (double end = World().Time().Time() + seconds; World().Time().Time() < end;) {
            World().RunFrames(1);
            if (done())
                return true;
        }
        return false;
    }

private:
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::ScopedPlayerPrefs> prefs_;
    std::unique_ptr<GameSession> session_;
};

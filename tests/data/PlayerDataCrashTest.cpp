/*
 * Kills a writing process at random moments and checks that the save it leaves is consistent. The
 * parent forks a child, waits for its ready byte on a pipe, lets it run for up to 20 milliseconds
 * and sends SIGKILL. Once the child is reaped, the parent opens the file and compares gold and
 * level with each other and with the previous round. The save is kept between rounds, so each
 * child goes on from where the last one was cut.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"

namespace {

// Ties gold to level: 30 coins at level 3 is a finished round, 40 coins at level 3 is one cut
// between the coins and the advance.
constexpr int kCoinsPerRound = 10;

struct Saved {
    int gold;
    int level;
};

Saved Read(const std::filesystem::path& file) {
    auto store = engine::KeyValueStore::Open(file);
    return {store->GetInt("gold", 0), store->GetInt("data_level", 0)};
}

// The child: finishes a round a kill may have cut, then runs rounds of
// "win 10 coins, advance one level" until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int readyPipe) {
    auto store = engine::KeyValueStore::Open(file);
    engine::ScopedPlayerPrefs prefs(*store);
    engine::World world;
    auto& data = world.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) {
        // Leaves without running the exit handlers that the child inherited from the parent
        // through fork.
        _exit(2);
    }
    // The rounds run far past the last level, where a read of "data_level"
    // is clamped; the raw counter is what this test follows.
    const auto level = [] { return engine::PlayerPrefs::GetInt("data_level", 0); };
    for (;;) {
        // With 40 coins at level 3 this compares 4 with 3, so the coins are not paid again and
        // only the level advances. Paying twice would widen the gap to 2.
        if (data.Gold() / kCoinsPerRound == level()) {
            data.AddGold(kCoinsPerRound);
        }
        data.SetLevelGame(level() + 1);
    }
}

}  // namespace

TEST(PlayerDataCrashTest, KilledWriterNeverTearsCoinsOrLevels) {
    // No analytics service: the child must not start the local one.
    KorbaltFoundation::AppServicesManager::Install({});
    const auto dir = std::filesystem::temp_directory_path() / ("looline_crash_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "save.db";
    std::mt19937 random(std::random_device{}());
    Saved previous{0, 0};
    for (int round = 0; round < 50; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(file, pipeEnds[1]);
        }
        // With its own write end closed, the parent's read returns 0 if the child dies before
        // signalling, instead of blocking forever.
        close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "the writer did not start";
        close(pipeEnds[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Shows that the child was ended by a signal and did not exit by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        const Saved saved = Read(file);
        ASSERT_EQ(saved.gold % kCoinsPerRound, 0) << "round " << round << ": gold " << saved.gold;
        const int gap = saved.gold / kCoinsPerRound - saved.level;
        ASSERT_TRUE(gap == 0 || gap == 1)
            << "round " << round << ": gold " << saved.gold << ", level " << saved.level;
        ASSERT_GE(saved.gold, previous.gold) << "round " << round << ": coins were lost";
        ASSERT_GE(saved.level, previous.level) << "round " << round << ": progress was lost";
        previous = saved;
    }
    // If no child ever finished a round, the checks above would hold at zero and prove nothing.
    EXPECT_GT(previous.level, 0);
    KorbaltFoundation::AppServicesManager::Shutdown();
    std::filesystem::remove_all(dir);
}

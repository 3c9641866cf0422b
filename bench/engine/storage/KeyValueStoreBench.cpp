/*
 * Times single operations of the key-value store against a real file in a temporary folder. Each
 * benchmark function builds its own fixture, which creates the folder, opens the store and fills
 * it before the timed loop, then closes and deletes it all afterwards. Reads and writes go through
 * the open store; the opening benchmark closes it first.
 */
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using engine::KeyValueStore;

namespace {

// A store shaped like a player's save: about two hundred keys, most longer
// than a short-string buffer, so a read that built a std::string would show.
class SaveFixture {
public:
    SaveFixture() {
        engine::Log::SetQuiet(true);
        // mkdtemp replaces the six X characters in place, so the path has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "looline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            dir_ = pattern;
        store_ = KeyValueStore::Open(dir_ / "save.db");
        for (int i = 0; i < 200; ++i) {
            keys_.push_back("is_openui_choose_skin_in_game_" + std::to_string(i));
            store_->SetInt(keys_.back(), i);
        }
        store_->SetString("men_skin", "Skin/3_Sport");
    }
    ~SaveFixture() {
        // The store is closed before its folder is removed. The error_code form of remove_all
        // reports failure without throwing, which a destructor must not do.
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SaveFixture(const SaveFixture&) = delete;
    SaveFixture& operator=(const SaveFixture&) = delete;

    // Not to be called after Close, which leaves no store to refer to.
    KeyValueStore& Store() { return *store_; }
    // The store holds its file while open; closing lets another open it.
    void Close() { store_.reset(); }
    // Wraps round, so callers can count up without limit: 205 gives key 5.
    const std::string& Key(std::size_t i) const { return keys_[i % keys_.size()]; }
    std::filesystem::path File() const { return dir_ / "save.db"; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<KeyValueStore> store_;
    std::vector<std::string> keys_;
};

void BM_GetInt(benchmark::State& state) {
    SaveFixture save;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.Store().GetInt(save.Key(i++), -1));
    }
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
    SaveFixture save;
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.Store().GetInt("unlock_toilet_reward_missing", -1));
    }
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
    SaveFixture save;
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.Store().GetString("men_skin"));
    }
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
    SaveFixture save;
    int value = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // The value rises on every call, so a key never receives the number it already holds.
        save.Store().SetInt(save.Key(i++), ++value);
    }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
    SaveFixture save;
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    int value = 0;
    for (auto _ : state) {
        // Changes one letter and keeps the length, so each write differs from the one before; the
        // first puts in 'b', the 26th 'a'.
        text[0] = static_cast<char>('a' + ++value % 26);
        save.Store().SetString("DATA_UNLOCK_SKIN", text);
    }
}
BENCHMARK(BM_SetString)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Flush(benchmark::State& state) {
    SaveFixture save;
    int value = 0;
    for (auto _ : state) {
        // Gives each Flush a new change to write out.
        save.Store().SetInt("gold", ++value);
        save.Store().Flush();
    }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
    SaveFixture save;
    save.Close();
    for (auto _ : state) {
        // The returned store is destroyed at the end of this statement, so the time covers opening
        // and closing, and the next iteration finds the file free.
        benchmark::DoNotOptimize(KeyValueStore::Open(save.File()));
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace

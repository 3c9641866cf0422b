#include "engine/storage/KeyValueStore.h"

#include "engine/storage/TempDir.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

using engine::KeyValueStore;
using engine::LogCapture;

namespace {

constexpr int kRounds = 60;

// Long enough to span several pages, so a torn write would show.
std::string TextFor(int n) {
    return std::string(1000 + n % 4000, static_cast<char>('a' + n % 26)) + ":" + std::to_string(n);
}

// The value `TextFor` wrote, or -1 when the text is not one it writes.
int CounterOfText(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return -1;
    const int n = std::stoi(text.substr(colon + 1));
    return TextFor(n) == text ? n : -1;
}

constexpr int kWriterComplained = 3;

void WriteRound(KeyValueStore& store, int n) {
    store.SetInt("int", n);
    store.SetFloat("float", static_cast<float>(n));
    store.SetString("text", TextFor(n));
}

// Each round sets the counter, then three keys, each in its own commit and
// always in that order. A writer first finishes the round a kill may have
// cut short. A writer that logs anything exits on its own, so the parent
// can tell a failed write from a lost one.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file) {
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    int n = store->GetInt("counter");
    if (n > 0)
        WriteRound(*store, n);
    for (;;) {
        store->SetInt("counter", ++n);
        WriteRound(*store, n);
        if (!log.Lines().empty())
            _exit(kWriterComplained);
    }
}

// What a kill may leave is a prefix of the last round: counter c, then the
// keys of round c up to some point, and the rest still from round c - 1
// (0 stands for absent, as no round writes 0).
void ExpectPrefixOfWrites(const KeyValueStore& store) {
    const int c = store.GetInt("counter");
    const int i = store.GetInt("int");
    const int f = static_cast<int>(store.GetFloat("float"));
    const int t = store.HasKey("text") ? CounterOfText(store.GetString("text")) : 0;
    SCOPED_TRACE("counter " + std::to_string(c) + ", int " + std::to_string(i) + ", float " +
                 std::to_string(f) + ", text " + std::to_string(t));
    for (int value : {i, f, t}) EXPECT_TRUE(value == c || value == c - 1);
    EXPECT_GE(i, f);
    EXPECT_GE(f, t);
    if (c == 0) {
        EXPECT_TRUE(store.Entries().empty());
    } else if (c >= 2) {
        EXPECT_EQ(store.Entries().size(), 4u);
    }
}

}  // namespace

TEST(StoreCrashTest, KillAtAnyMomentKeepsEveryCommittedWrite) {
    TempDir dir;
    const auto file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sleepMs(1, 30);
    int lastCounter = 0;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WriteUntilKilled(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited with " << WEXITSTATUS(status);

        LogCapture log;
        auto store = KeyValueStore::Open(file);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        ExpectPrefixOfWrites(*store);
        const int counter = store->GetInt("counter");
        EXPECT_GE(counter, lastCounter) << "a committed round was lost";
        lastCounter = counter;
    }
    EXPECT_GT(lastCounter, kRounds) << "the writer hardly ran; the test proved little";
}

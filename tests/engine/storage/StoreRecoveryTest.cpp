/*
 * Opens stores on files that are damaged, foreign, locked or impossible to use, and checks what
 * becomes of the file, the values and the log. The tests expect three outcomes: a file that is not
 * a store is moved aside and a fresh one takes its place, a bad row is skipped but stays in the
 * file, and a path that cannot be used leaves the store in memory with its file untouched. RunSql
 * and TempDir::Write prepare the files, CorruptNames finds what was moved aside, and
 * ExpectFreshStoreWorks shows that the replacement can be used.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/storage/TempDir.h"
#include "engine/storage/internal/SqliteConnection.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqliteConnection;

namespace {

constexpr const char* kCorruptPrefix = "save.db.corrupt-";

std::string RandomBytes(std::size_t size) {
    // The seed is fixed, so the garbage is the same in each run and a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The connection closes on return, so the file is free for the store that opens it next. A failing
// statement ends this helper, not the calling test.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    SqliteConnection db(file);
    ASSERT_EQ(db.Exec(sql), 0) << db.ErrorMessage();
}

std::vector<std::string> CorruptNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.Names()) {
        // The log and index files moved along with a bad file carry its name plus a suffix;
        // leaving them out makes one bad file count as one.
        if (name.starts_with(kCorruptPrefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            names.push_back(name);
        }
    }
    return names;
}

// A real store of a few pages, closed so that everything sits in the file.
std::string ClosedStoreBytes(const std::filesystem::path& file) {
    {
        auto store = KeyValueStore::Open(file);
        // 300 values of 200 bytes make 60,000 bytes, more than 14 pages of 4096, so the cuts after
        // one page and at half both lose data.
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Read after the scope has closed the store; earlier, part of the data could still be in the
    // log.
    std::string bytes = TempDir::Read(file);
    std::filesystem::remove(file);
    return bytes;
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "save.db"; }

    // The fresh store must save and reopen without any complaint.
    void ExpectFreshStoreWorks() {
        // This temporary store closes at the end of the statement, which frees the file for the
        // second open.
        KeyValueStore::Open(File())->SetInt("fresh", 1);
        LogCapture log;
        auto store = KeyValueStore::Open(File());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_EQ(store->GetInt("fresh"), 1);
    }

    TempDir dir_;
};

}  // namespace

TEST_F(StoreRecoveryTest, FileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
    // Held in memory, because the loop empties the folder before each case.
    const std::string store = ClosedStoreBytes(dir_ / "model.db");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    auto bytes = [](std::string content) {
        // The content is captured by value, as the lambda runs long after this factory has
        // returned.
        return [content](const std::filesystem::path& file) { TempDir::Write(file, content); };
    };
    auto sql = [](std::string statements) {
        return [statements](const std::filesystem::path& file) { RunSql(file, statements); };
    };
    // The cases go from files SQLite cannot read, through sound databases that are not this store,
    // to a real store cut short. SQLite's header takes 100 bytes, so 50 cuts inside it and 100
    // leaves nothing else; 4096 + 100 ends within the second page, and size - 1 leaves the last
    // page one byte short.
    const std::vector<Case> cases = {
        {"garbage", bytes(RandomBytes(8192)), ""},
        {"text file", bytes("not a database\n"), ""},
        {"sqlite magic then garbage", bytes(std::string("SQLite format 3", 16) + RandomBytes(4000)), ""},
        {"foreign database", sql("CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"),
         "another SQLite database"},
        {"foreign table of the same shape", sql("CREATE TABLE entries(key, kind, value);"),
         "another SQLite database"},
        {"newer version",
         sql("CREATE TABLE entries(key, kind, value); PRAGMA application_id=1282371404;"
             " PRAGMA user_version=2;"),
         "unknown store version 2"},
        {"table of another shape",
         sql("CREATE TABLE entries(name, data); PRAGMA application_id=1282371404;"
             " PRAGMA user_version=1;"),
         "entries table is missing or malformed"},
        {"table without its primary key",
         sql("CREATE TABLE entries(key TEXT, kind INTEGER, value); INSERT INTO entries VALUES('gold', 0, 5);"
             " PRAGMA application_id=1282371404; PRAGMA user_version=1;"),
         "it needs the columns key (its primary key)"},
        {"truncated to 50 bytes", bytes(store.substr(0, 50)), ""},
        {"truncated to its header", bytes(store.substr(0, 100)), ""},
        {"truncated after one page", bytes(store.substr(0, 4096 + 100)), ""},
        {"truncated to half", bytes(store.substr(0, store.size() / 2)), ""},
        {"last page cut", bytes(store.substr(0, store.size() - 1)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, so that exactly one file moved aside can be expected.
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        c.make(File());
        // Must be read before the open, which moves the file away and puts a new store under its
        // name.
        const std::string original = TempDir::Read(File());

        LogCapture log;
        auto opened = KeyValueStore::Open(File());
        EXPECT_TRUE(opened->IsPersistent());
        EXPECT_FALSE(opened->LostItsFile());
        EXPECT_TRUE(opened->Entries().empty());
        opened.reset();

        const std::vector<std::string> aside = CorruptNames(dir_);
        // An ASSERT, because the lines below use aside[0].
        ASSERT_EQ(aside.size(), 1u);
        // The moved file keeps its bytes, so nothing in it is lost by starting afresh.
        EXPECT_EQ(TempDir::Read(dir_ / aside[0]), original);
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + " is not a valid store"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it aside to " + (dir_ / aside[0]).string()));
        EXPECT_TRUE(log.Contains(c.reason));
        ExpectFreshStoreWorks();
    }
}

// SQLite takes a file of zero bytes for a new database, so this is no damage: nothing is logged or
// moved aside.
TEST_F(StoreRecoveryTest, EmptyFileBecomesAStoreInPlace) {
    TempDir::Write(File(), "");
    LogCapture log;
    KeyValueStore::Open(File())->SetInt("a", 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(CorruptNames(dir_).empty());
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("a"), 1);
}

TEST_F(StoreRecoveryTest, EveryBadFileKeepsItsOwnName) {
    const std::vector<std::string> contents = {"first bad file", "second bad file", "third"};
    for (const std::string& content : contents) {
        TempDir::Write(File(), content);
        // Opened and closed at once: the open moves the bad file aside, and the next pass writes
        // over the fresh store left here.
        KeyValueStore::Open(File());
    }
    std::vector<std::string> kept;
    for (const std::string& name : CorruptNames(dir_)) kept.push_back(TempDir::Read(dir_ / name));
    // The names need not sort in the order the files were written, so both lists are sorted and
    // compared by content.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = contents;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

// SQLite finds a log by the name of its database plus "-wal". Left behind, the old log would lie
// beside the fresh store; renamed with the same suffix, it stays with the file it belongs to.
TEST_F(StoreRecoveryTest, LogOfABadFileMovesWithIt) {
    TempDir::Write(File(), RandomBytes(4096));
    TempDir::Write(dir_ / "save.db-wal", "log of the bad file");
    TempDir::Write(dir_ / "save.db-shm", "index of the bad file");
    KeyValueStore::Open(File());
    const std::vector<std::string> aside = CorruptNames(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::Read(dir_ / (aside[0] + "-wal")), "log of the bad file");
    EXPECT_EQ(TempDir::Read(dir_ / (aside[0] + "-shm")), "index of the bad file");
    ExpectFreshStoreWorks();
}

TEST_F(StoreRecoveryTest, UnreadableRowIsSkippedAndLeftInTheFile) {
    KeyValueStore::Open(File())->SetInt("gold", 50);
    // Three rows that SQL accepts but the store cannot hold: text where kind 0 needs an integer, a
    // kind it does not know, and 1099511627776, which is 2 to the power of 40 and far above the
    // int32 maximum of 2147483647.
    RunSql(File(),
           "INSERT INTO entries VALUES('int_as_text', 0, 'seven');"
           "INSERT INTO entries VALUES('unknown_kind', 9, 1);"
           "INSERT INTO entries VALUES('too_big', 0, 1099511627776);");
    {
        LogCapture log;
        auto store = KeyValueStore::Open(File());
        EXPECT_EQ(store->GetInt("gold"), 50);
        EXPECT_EQ(store->Entries().size(), 1u);
        for (const char* key : {"\"int_as_text\"", "\"unknown_kind\"", "\"too_big\""}) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
        }
        EXPECT_TRUE(log.Contains(File().string()));
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
    EXPECT_TRUE(CorruptNames(dir_).empty());
    SqliteConnection db(File());
    // "gold" and the three bad rows are still there: skipping a row while reading does not delete
    // it.
    EXPECT_EQ(db.QueryText("SELECT count(*) FROM entries"), "4");
}

TEST_F(StoreRecoveryTest, MissingFoldersAreCreated) {
    const auto file = dir_ / "a" / "b" / "save.db";
    KeyValueStore::Open(file)->SetString("k", "v");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(KeyValueStore::Open(file)->GetString("k"), "v");
}

TEST_F(StoreRecoveryTest, UnusablePathFallsBackToMemoryAndMovesNothing) {
    TempDir::Write(dir_ / "plain-file", "x");
    std::filesystem::create_directories(dir_ / "folder");
    // In the first path a plain file stands where a folder is needed; the second names a folder
    // where the file should be.
    for (const auto& file : {dir_ / "plain-file" / "save.db", dir_ / "folder"}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        auto store = KeyValueStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->LostItsFile());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains("kept in memory"));
        // Drops the messages of the open, so the check below shows that later writes and flushes
        // do not complain again.
        log.Clear();
        store->SetInt("gold", 5);
        store->Flush();
        EXPECT_EQ(store->GetInt("gold"), 5);
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(TempDir::Read(dir_ / "plain-file"), "x");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder"));
    // Nothing was added or renamed: the plain file and the folder are still the two entries.
    EXPECT_EQ(dir_.Names().size(), 2u);
}

TEST_F(StoreRecoveryTest, SecondStoreOnAFileInUseRunsInMemory) {
    // Puts a value in the file that the second store must neither change nor hide.
    KeyValueStore::Open(File())->SetInt("gold", 50);
    // Held from the open on, not from the first write.
    auto first = KeyValueStore::Open(File());
    LogCapture log;
    auto second = KeyValueStore::Open(File());
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_TRUE(second->LostItsFile());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not open " + File().string()));
    // A file in use is not a bad file, so it must not be moved away from the store that holds it.
    EXPECT_TRUE(CorruptNames(dir_).empty());
    // Goes to memory and ends with the second store, while the write of the first reaches the
    // file. The second closes last, so a late write from it would show as 0 instead of 50.
    second->SetInt("gold", 0);
    first->SetInt("key", 1);
    first.reset();
    second.reset();
    auto reopened = KeyValueStore::Open(File());
    EXPECT_EQ(reopened->GetInt("gold"), 50);
    EXPECT_EQ(reopened->GetInt("key"), 1);
}

// A full disk, made real by a file-size limit in a child process. The child
// reports what it saw as bits of its exit code.
TEST_F(StoreRecoveryTest, FailedWriteIsLoggedAndKeptInMemory) {
    KeyValueStore::Open(File())->SetInt("gold", 50);
    const std::string big(1 << 20, 'b');
    // No store is open at this point, as an SQLite connection must not be carried across a fork.
    // The child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = KeyValueStore::Open(File());
        // The signal would otherwise end the child at the first write past the limit, before the
        // store could report the error.
        std::signal(SIGXFSZ, SIG_IGN);
        // 256 KiB has room for the small writes but not for the text of 1 << 20 bytes, 1 MiB. The
        // limit holds for the child alone.
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        store->SetString("big", big);
        // Each check has its own bit, so several failures can be told apart: a missing error and a
        // lost value together give 1 + 2 = 3.
        int failures = 0;
        if (!log.Contains(LogLevel::Error, "could not save \"big\" in " + File().string()))
            failures |= 1;
        if (store->GetString("big") != big)
            failures |= 2;
        log.Clear();
        // Small enough to fit, so one refused write must not block those that follow.
        store->SetInt("after", 1);
        if (!log.Lines().empty())
            failures |= 4;
        // Closed by hand, because _exit runs no destructors. _exit also keeps the child from going
        // on with the parent's remaining tests.
        store.reset();
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked first, as the exit code means nothing if a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error logged, 2: value lost, 4: later write failed";

    LogCapture log;
    auto store = KeyValueStore::Open(File());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetInt("gold"), 50);
    EXPECT_EQ(store->GetInt("after"), 1);
    // The big text lived in the child's memory and is gone with it; the values saved before and
    // after it are kept.
    EXPECT_FALSE(store->HasKey("big"));
}

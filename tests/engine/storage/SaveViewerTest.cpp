/*
 * Dumps save files in various states, sound, damaged, missing or out of reach, and compares the
 * exit code, the JSON and the message. Each case prepares a folder, takes a snapshot of it, dumps
 * the save and takes a second snapshot, so a viewer that repairs, creates or moves a file fails
 * the test. Dump gathers the viewer's two streams and its code into one value for these checks.
 */
#include "engine/storage/SaveViewer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempDir.h"
#include "engine/storage/internal/SqliteConnection.h"

using engine::KeyValueStore;
using engine::SaveViewer;

namespace {

// Every file of the folder with its bytes: what reading it must leave as it was.
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
    // With the names as keys and the bytes as values, one comparison finds files that were added,
    // removed, renamed or altered.
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.Names()) files[name] = TempDir::Read(dir / name);
    return files;
}

struct Dumped {
    int code;
    std::string out;
    std::string err;
};

// Keeps output and messages in separate streams, so a warning mixed into the JSON would be
// noticed.
Dumped Dump(const std::filesystem::path& file) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = SaveViewer::Dump(file, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(SaveViewerTest, ShowsEverySaveAsItIsAndChangesNoFile) {
    // `make` gets the path of a save that does not exist yet. `out` is the whole JSON without its
    // line end, `err` a part of the message; an empty `err` means that nothing may be printed
    // there. A missing save is no error: it gives {} and code 0.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {"sound save",
         [](const auto& file) {
             auto store = KeyValueStore::Open(file);
             store->SetInt("gold", 20);
             store->SetString("men_skin", "Skin/3");
         },
         0, R"({"gold":20,"men_skin":"Skin/3"})", ""},
        {"save still in its write-ahead log",
         [](const auto& file) {
             auto store = KeyValueStore::Open(file);
             store->SetInt("data_level", 4);
             // Both files are copied while the store is open and after its last write, so the pair
             // belongs together and the value is still in the log.
             std::filesystem::copy_file(file, file.string() + ".copy");
             std::filesystem::copy_file(file.string() + "-wal", file.string() + ".copy-wal");
         },
         0, R"({"data_level":4})", ""},
        {"not a save", [](const auto& file) { TempDir::Write(file, std::string(8192, 'x')); }, 1, "{}",
         "is not a valid save"},
        {"table without its primary key",
         [](const auto& file) {
             engine::SqliteConnection db(file);
             db.Exec(
                 "CREATE TABLE entries(key TEXT, kind INTEGER, value); PRAGMA application_id=1282371404;"
                 " PRAGMA user_version=1;");
         },
         1, "{}", "its primary key"},
        {"unreadable row",
         [](const auto& file) {
             { KeyValueStore::Open(file)->SetInt("gold", 7); }
             // The braces above have closed the store, which would otherwise still hold the file.
             engine::SqliteConnection db(file);
             // The text does not fit the kind given, so this row is left out while "gold" is still
             // shown; code 1 tells that something was skipped.
             db.Exec("INSERT INTO entries VALUES('level', 0, 'ten')");
         },
         1, R"({"gold":7})", "ignored the entry \"level\""},
        {"no save yet", [](const auto&) {}, 0, "{}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::path file = dir / "save.db";
        c.make(file);
        if (std::filesystem::exists(file.string() + ".copy")) {
            // The store of the case is closed now, its log folded in; read
            // the copy taken while it was open, log and all.
            std::filesystem::remove(file);
            std::filesystem::rename(file.string() + ".copy", file);
            std::filesystem::remove(file.string() + "-wal");
            std::filesystem::rename(file.string() + ".copy-wal", file.string() + "-wal");
        }
        // Taken after the files are in place, so the test's own renaming does not count as a
        // change.
        const auto before = Snapshot(dir);
        const Dumped dumped = Dump(file);
        EXPECT_EQ(dumped.code, c.code) << dumped.err;
        EXPECT_EQ(dumped.out, std::string(c.out) + "\n");
        if (*c.err) {
            EXPECT_NE(dumped.err.find(c.err), std::string::npos) << dumped.err;
        } else {
            EXPECT_EQ(dumped.err, "");
        }
        EXPECT_EQ(Snapshot(dir), before) << "reading changes, creates or moves no file";
    }
}

TEST(SaveViewerTest, AFolderThatIsAFileOrCannotBeWrittenIsReported) {
    TempDir dir;
    TempDir::Write(dir / "file", "x");
    // The parent of this path is a plain file, so no save can exist there.
    Dumped dumped = Dump(dir / "file" / "save.db");
    EXPECT_EQ(dumped.code, 1);
    EXPECT_NE(dumped.err.find("is not a folder"), std::string::npos) << dumped.err;
    EXPECT_EQ(dumped.out, "{}\n");

    // Root ignores the folder's permissions, so the second half could not fail as intended. The
    // checks above have run by then.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    { KeyValueStore::Open(dir / "save.db")->SetInt("gold", 3); }
    // Without write permission the save can be read but nothing can be created beside it. The
    // value is still shown, with code 1 and a message.
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    dumped = Dump(dir / "save.db");
    // Write access comes back before the checks, so that the folder's files can be removed.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dumped.code, 1);
    EXPECT_EQ(dumped.out, "{\"gold\":3}\n");
    EXPECT_NE(dumped.err.find("cannot be written"), std::string::npos) << dumped.err;
}

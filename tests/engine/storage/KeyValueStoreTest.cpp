/*
 * Writes values of the three kinds, integer, float and text, into a key-value store and reads them
 * back, from the same store, after reopening its file, from a store in memory and from its JSON
 * dump. Put and ExpectHolds are the shared path: both look at which kind an Entry holds and use
 * the matching setter or getter, so one table of entries serves several tests. A store must be
 * closed before its file is opened again, which the tests do by ending a scope or resetting the
 * pointer.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/storage/TempDir.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using engine::KeyValueStore;
using engine::LogCapture;
using engine::StoreValue;

namespace {

struct Entry {
    std::string key;
    StoreValue value;
};

// Tries int32, then float; what is left must be text, and std::get would throw if a further kind
// were added to StoreValue without a branch here.
void Put(KeyValueStore& store, const Entry& entry) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
        store.SetInt(entry.key, *i);
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
        store.SetFloat(entry.key, *f);
    } else {
        store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

// Floats compare by bits, so -0.0 and NaN are checked too.
void ExpectHolds(const KeyValueStore& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    // A failed ASSERT leaves this helper only, so the calling test goes on with its next entry.
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
        // The default differs from the integers the tests store, so a getter that wrongly falls
        // back to it is noticed.
        EXPECT_EQ(store.GetInt(entry.key, 12345), *i);
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
        const float read = store.GetFloat(entry.key, 12345.0f);
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            // Comparing with == would take -0.0 for 0.0; their bits differ in the sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f));
        }
    } else {
        EXPECT_EQ(store.GetString(entry.key, "<default>"), std::get<std::string>(entry.value));
    }
}

std::string WithNul() {
    // The length is given because a plain literal would end at the NUL: 6 letters, the NUL and 5
    // letters make 12.
    return std::string("before\0after", 12);
}

// Values at the edges of every kind, and text that trips naive quoting.
std::vector<Entry> EdgeEntries() {
    // Keys must be unique here, as the reopening test compares the number of stored entries with
    // the size of this list. The empty key and the key with a NUL inside are edge cases of their
    // own.
    return {
        {"int_min", std::numeric_limits<std::int32_t>::min()},
        {"int_max", std::numeric_limits<std::int32_t>::max()},
        {"int_zero", 0},
        {"float_tenth", 0.1f},
        {"float_negative_zero", -0.0f},
        {"float_max", std::numeric_limits<float>::max()},
        {"float_denormal", std::numeric_limits<float>::denorm_min()},
        {"float_infinity", -std::numeric_limits<float>::infinity()},
        {"float_nan", std::numeric_limits<float>::quiet_NaN()},
        {"text_empty", std::string()},
        {"text_chinese", std::string("关卡 7")},
        {"text_emoji", std::string("🚽🧻")},
        {"text_quotes", std::string(R"('"; DROP TABLE entries; --\"\\)")},
        {"text_control", std::string("line\nnext\ttab\r\x01\x1f")},
        {"text_nul", WithNul()},
        {"text_json", std::string(R"({"listShop":[3,7]})")},
        {"text_long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"键 with \"quotes\"", 42},
        {std::string("key\0nul", 7), 7},
    };
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(dir_ / "save.db"); }

    TempDir dir_;
};

}  // namespace

TEST_F(KeyValueStoreTest, MissingKeyReadsAsCallersDefault) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_EQ(store->GetInt("gold", -5), -5);
    EXPECT_EQ(store->GetFloat("gold", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("gold", "none"), "none");
    EXPECT_EQ(store->GetInt("gold"), 0);
    EXPECT_EQ(store->GetFloat("gold"), 0.0f);
    EXPECT_EQ(store->GetString("gold"), "");
}

TEST_F(KeyValueStoreTest, KeyOfAnotherKindReadsAsDefault) {
    const std::vector<Entry> stored = {{"i", 3}, {"f", 1.5f}, {"s", std::string("7")}};
    // The first pass writes and the second reads what the first left in the file, as the store
    // closes at the end of each pass. Asking for another kind must neither convert, so the text
    // "7" is not read as 7, nor disturb the value, which the last loop checks.
    for (bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "after reopening" : "fresh");
        auto store = Open();
        if (!reopen) {
            for (const Entry& entry : stored) Put(*store, entry);
        }
        EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("i", "d"), "d");
        EXPECT_EQ(store->GetInt("f", -1), -1);
        EXPECT_EQ(store->GetString("f", "d"), "d");
        EXPECT_EQ(store->GetInt("s", -1), -1);
        EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
        for (const Entry& entry : stored) ExpectHolds(*store, entry);
    }
}

TEST_F(KeyValueStoreTest, SetReplacesValueAndKind) {
    {
        auto store = Open();
        store->SetInt("men_skin", 1);
        store->SetInt("men_skin", 2);
        store->SetString("men_skin", "Skin/3");
        store->SetFloat("score", 1.0f);
        store->SetFloat("score", 0.25f);
        // The key now holds text, so the integer 2 written earlier must not show through.
        EXPECT_EQ(store->GetInt("men_skin", -1), -1);
        EXPECT_EQ(store->GetString("men_skin"), "Skin/3");
    }
    auto store = Open();
    // Five writes leave two entries, because a key has one value whatever kinds it held before.
    EXPECT_EQ(store->Entries().size(), 2u);
    EXPECT_EQ(store->GetInt("men_skin", -1), -1);
    EXPECT_EQ(store->GetString("men_skin"), "Skin/3");
    EXPECT_EQ(store->GetFloat("score"), 0.25f);
}

TEST_F(KeyValueStoreTest, ReopenKeepsEveryValueExactly) {
    const std::vector<Entry> entries = EdgeEntries();
    {
        auto store = Open();
        for (const Entry& entry : entries) Put(*store, entry);
        for (const Entry& entry : entries) ExpectHolds(*store, entry);
    }
    // Starts after the first store has closed, so what it must not see is a complaint about
    // opening and reading the file.
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Lines().empty());
    // An equal count shows that no row was dropped and no two keys became one.
    EXPECT_EQ(store->Entries().size(), entries.size());
    for (const Entry& entry : entries) ExpectHolds(*store, entry);
}

TEST_F(KeyValueStoreTest, DeletesPersist) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0f);
        store->SetString("c", "3");
        store->DeleteKey("b");
        // Deleting a key that was never set is allowed and leaves the others alone.
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        // Written after DeleteAll, so the reopened store must show both that the old rows are gone
        // and that later writes are kept.
        store->SetInt("after", 1);
    }
    auto store = Open();
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, FlushMovesEverythingIntoTheDatabaseFile) {
    auto store = Open();
    for (int i = 0; i < 100; ++i) {
        std::string key = "k";  // appended: GCC 12 misreads "k" + text at -O3 (-Wrestrict)
        key += std::to_string(i);
        store->SetInt(key, i);
    }
    const auto wal = dir_ / "save.db-wal";
    // Without this check the test would prove nothing: a log that was empty from the start would
    // also be empty after the flush.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    LogCapture log;
    store->Flush();
    EXPECT_TRUE(log.Lines().empty());
    // The log file is still there but has no bytes left; file_size would throw if it were gone.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    store->SetInt("after_flush", 1);
    // Closes the store first, as a second one on a file in use would run in memory and miss the
    // value.
    store.reset();
    EXPECT_EQ(Open()->GetInt("after_flush"), 1);
}

TEST_F(KeyValueStoreTest, EntriesAreInKeyOrder) {
    auto store = Open();
    for (const char* key : {"b", "a", "c", "B"}) store->SetInt(key, 0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store->Entries()) keys.push_back(key);
    // The order goes by bytes, not by alphabet: 'B' is 0x42 and comes before 'a', which is 0x61.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "c"}));
}

TEST_F(KeyValueStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
    LogCapture log;
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->LostItsFile()) << "in memory on purpose: nobody to warn";
    EXPECT_TRUE(store->File().empty());
    // The same edge values as for a store with a file, so that both kinds of store are held to one
    // behaviour.
    for (const Entry& entry : EdgeEntries()) Put(*store, entry);
    for (const Entry& entry : EdgeEntries()) ExpectHolds(*store, entry);
    store->DeleteKey("int_zero");
    store->Flush();
    EXPECT_FALSE(store->HasKey("int_zero"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyValueStoreDumpJson, WritesNumbersAsNumbersAndTextAsStrings) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::string json;
    };
    // Compares the exact text, with keys sorted and no spaces. Floats are written with just the
    // digits a float needs, so 0.1f gives 0.1 and not 0.10000000149. JSON has no infinity or NaN,
    // so they become null. A byte that is not valid UTF-8, such as a lone \xc3, turns into U+FFFD,
    // the bytes EF BF BD.
    const std::vector<Case> cases = {
        {"empty", {}, "{}"},
        {"kinds",
         {{"gold", 120}, {"score", 0.1f}, {"men_skin", std::string("Skin/2")}},
         R"({"gold":120,"men_skin":"Skin/2","score":0.1})"},
        {"int edges",
         {{"a", std::numeric_limits<std::int32_t>::min()}, {"b", std::numeric_limits<std::int32_t>::max()}},
         R"({"a":-2147483648,"b":2147483647})"},
        {"float edges",
         {{"big", 3.0e38f},
          {"inf", std::numeric_limits<float>::infinity()},
          {"nan", std::numeric_limits<float>::quiet_NaN()},
          {"third", 1.0f / 3.0f}},
         R"({"big":3e+38,"inf":null,"nan":null,"third":0.33333334})"},
        {"escaping", {{"q\"k", std::string("a\"b\\c\n\t\x01")}}, R"({"q\"k":"a\"b\\c\n\t\u0001"})"},
        {"unicode kept", {{"caption", std::string("关卡 🚽")}}, R"({"caption":"关卡 🚽"})"},
        {"not utf-8", {{"bad\xff", std::string("x\xc3")}}, "{\"bad\xEF\xBF\xBD\":\"x\xEF\xBF\xBD\"}"},
        {"nul byte", {{"n", WithNul()}}, R"({"n":"before\u0000after"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = KeyValueStore::OpenInMemory();
        for (const Entry& entry : c.entries) Put(*store, entry);
        EXPECT_EQ(store->DumpJson(), c.json);
    }
}

TEST(KeyValueStoreDumpJson, TextReadsBackUnchanged) {
    auto store = KeyValueStore::OpenInMemory();
    std::vector<Entry> texts;
    for (const Entry& entry : EdgeEntries()) {
        // Text alone is compared, as numbers may change on the way: NaN and infinity come out as
        // null.
        if (std::holds_alternative<std::string>(entry.value))
            texts.push_back(entry);
    }
    for (const Entry& entry : texts) Put(*store, entry);
    // Parsing judges the escaping by what a reader gets back, not by how it is spelled.
    const nlohmann::json parsed = nlohmann::json::parse(store->DumpJson());
    ASSERT_EQ(parsed.size(), texts.size());
    for (const Entry& entry : texts) {
        EXPECT_EQ(parsed.at(entry.key).get<std::string>(), std::get<std::string>(entry.value)) << entry.key;
    }
}

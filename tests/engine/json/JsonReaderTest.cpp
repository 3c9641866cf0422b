/*
 * Checks that the JSON reader either yields the whole document or refuses it with a path, a reason
 * and a null value. The table of refusals covers both path styles, numbers beyond the range of a
 * double, broken syntax and excessive nesting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/json/JsonReader.h"

using engine::JsonReader;

TEST(JsonReaderTest, ReadsADocumentWhole) {
    nlohmann::json value;
    const auto error = JsonReader::Parse(R"({"a": [1, 2.5, "x", null, true, {"b": -3}], "c": {}})", value);
    ASSERT_FALSE(error) << error.Text();
    EXPECT_EQ(value, nlohmann::json::parse(R"({"a": [1, 2.5, "x", null, true, {"b": -3}], "c": {}})"));
}

TEST(JsonReaderTest, RefusesWithThePathAndTheReason) {
    // Built completely before the table, because the last case stores its c_str() pointer, which a
    // later append could invalidate.
    std::string kSixtyFourDeep;
    for (int i = 0; i < JsonReader::kMaxDepth; ++i) kSixtyFourDeep += "/0";
    const struct {
        std::string text;
        JsonReader::PathStyle style;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"({"root": {"position": [1e400, 2]}})", JsonReader::PathStyle::Pointer, "/root/position/0",
         "number out of range"},
        {R"({"bones": [{"x": 0}, {"x": -1e999}]})", JsonReader::PathStyle::Dotted, "$.bones[1].x",
         "number out of range"},
        {R"({"a": [1, 2,]})", JsonReader::PathStyle::Pointer, "/a/1", "not valid JSON at byte 13"},
        {"", JsonReader::PathStyle::Pointer, "/", "not valid JSON"},
        {"[1] [2]", JsonReader::PathStyle::Pointer, "/", "not valid JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), JsonReader::PathStyle::Pointer,
         kSixtyFourDeep.c_str(), "nested deeper than 64 levels"},
    };
    // In the case with the trailing comma, the stray bracket is the 13th byte counted from 1, and
    // the path /a/1 names the last element read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // Starts as a non-null value so that the null check below proves the reader cleared it on
        // failure.
        nlohmann::json value = 1;
        const auto error = JsonReader::Parse(c.text, value, c.style);
        ASSERT_TRUE(error);
        EXPECT_EQ(error.path, c.path);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        EXPECT_TRUE(value.is_null());
    }
}

// The accepted side of the limit: exactly kMaxDepth brackets pass, while the much deeper text in
// the refusal table fails.
TEST(JsonReaderTest, SixtyFourLevelsAreStillRead) {
    nlohmann::json value;
    const std::string text =
        std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']');
    EXPECT_FALSE(JsonReader::Parse(text, value));
}

/*
 * Loads sprite files, both the shipped ones and small ones written for a test, and checks the
 * shapes, names and log lines that result. Loading is all or nothing per file: a fault anywhere in
 * a file leaves none of its sprites in the atlas and logs the file, the place in the JSON and the
 * reason. A folder load carries on past a bad file but still returns false. Looking up an unknown
 * name gives an empty sprite and one warning for that name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/VectorSprite.h"

using namespace engine;

namespace {

const std::string kSprites = std::string(LOOLINE_CONTENT_DIR) + "/sprites";

// A sprite file written to a scratch folder for one test.
class SpriteFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not write into each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("looline_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (folder_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing the same name again replaces the old content.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path folder_;
};

// Arrow's polygon has seven points and is concave, and its outline becomes a shape of its own. Its
// line ends at y = 2 with width 0.2, so the sprite's bounds reach 2 + 0.1 = 2.1. Dot has radius
// 0.5 and so a size of 1.
const char* kGoodFile = R"({"sprites": [
  {"name": "Dot", "shapes": [{"type": "circle", "radius": 0.5, "color": "#FF0000"}]},
  {"name": "Arrow", "shapes": [
     {"type": "polygon", "points": [[0,1],[1,0],[0.3,0],[0.3,-1],[-0.3,-1],[-0.3,0],[-1,0]], "color": "#00FF0080",
      "outline": {"color": "#004400", "width": 0.1}},
     {"type": "polyline", "points": [[0,0],[0,2]], "width": 0.2, "color": "#0000FF"}]}
]})";

}  // namespace

TEST(SpriteAtlas, ShippedSpritesAllLoadAndEveryNameTheGameUsesIsThere) {
    // Created before the load, so that complaints about the files are captured along with failed
    // lookups.
    LogCapture log;
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadDirectory(kSprites));
    std::vector<std::string> names = {
        "Wall",    "ToiletOther",  "Spike",  "SpikeRetracted", "Coin", "Chest",     "Gift",
        "Switch",  "SwitchActive", "Door",   "Teleport",       "Rock", "Bee",       "Car",
        "Monster", "Volcano",      "Bullet", "BlackHole",      "Hand", "Background"};
    // Eight variants of each kind, numbered 0 to 7, bring the 20 names above to 36.
    for (int i = 0; i < 8; ++i) {
        names.push_back("Toilet_Men_" + std::to_string(i));
        names.push_back("Toilet_Girl_" + std::to_string(i));
    }
    for (const std::string& name : names) {
        EXPECT_FALSE(atlas.Find(name).IsEmpty()) << name;
    }
    EXPECT_EQ(log.Count("Sprite"), 0);
}

TEST(SpriteAtlas, UnknownNameGivesTheEmptySpriteAndWarnsOncePerName) {
    SpriteAtlas atlas;
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        const VectorSprite& sprite = atlas.Find("Toilet9");
        EXPECT_TRUE(sprite.IsEmpty());
        EXPECT_TRUE(sprite.Shapes().empty());
        // A second missing name between the lookups shows that the atlas remembers every name it
        // warned about, not just the latest.
        atlas.Find("Toilet10");
    }
    EXPECT_EQ(log.Count("Sprite not found in atlas: Toilet9"), 1);
    EXPECT_EQ(log.Count("Sprite not found in atlas: Toilet10"), 1);
}

TEST_F(SpriteFileFixture, ReadsShapesOutlinesAndConcaveFills) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFile(Write("good.json", kGoodFile)));
    const VectorSprite& arrow = atlas.Find("Arrow");
    ASSERT_EQ(arrow.Shapes().size(), 3u);  // fill, its outline, the line
    const auto& fill = arrow.Shapes()[0];
    EXPECT_FALSE(fill.convex);
    // Cutting a simple polygon of n points into triangles gives n - 2 of them with three indices
    // each: 7 points make 5 triangles and 15 indices.
    EXPECT_EQ(fill.triangles.size(), (fill.points.size() - 2) * 3);
    // The last two digits of #00FF0080 are the alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(fill.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(arrow.Shapes()[1].kind, VectorSprite::ShapeKind::Stroke);
    EXPECT_TRUE(arrow.Shapes()[1].closed);
    // Bounds include half of the widest stroke.
    EXPECT_NEAR(arrow.Bounds().y + arrow.Bounds().h, 2.1f, 1e-5f);
    EXPECT_NEAR(atlas.Find("Dot").Size().x, 1.0f, 1e-3f);
}

TEST_F(SpriteFileFixture, MalformedFilesAreRefusedWholeWithFilePathAndReason) {
    // The path leads from the root to the fault with array positions counted from 0:
    // /sprites/0/shapes/0/points/1/0 is the x of the second point of the first shape. The reason
    // is only a fragment of the message. The two kinds of range error differ: 1e999 does not fit a
    // double and fails while the number is parsed, whereas 1e300 parses but is too large for a
    // float.
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1, "color": "#FF0000"}]} )",
         "/sprites/0", "not valid JSON"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1e999, "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/radius", "number out of range"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1e300, "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/radius", "is out of range"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "polygon", "points": [[0, 0], [1e308, -2], [1, 1]], "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/points/1/0", "is out of range"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "polyline", "points": [[0, 0], [1, 1]], "width": 1, "closed": 1, "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/closed", "expected true or false"},
        {R"({"sprite": []})", "/sprite", "unknown field"},
        {R"({"sprites": [{"shapes": [{"type": "circle", "radius": 1, "color": "#FF0000"}]}]})",
         "/sprites/0/name", "expected a non-empty name"},
        {R"({"sprites": [{"name": "A", "shapes": []}]})", "/sprites/0/shapes", "at least one shape"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "star", "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/type", "unknown shape type \"star\""},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": -1, "color": "#FF0000"}]}]})",
         "/sprites/0/shapes/0/radius", "expected a positive number"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1, "color": "red"}]}]})",
         "/sprites/0/shapes/0/color", "expected a colour"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1, "color": "#FF00GG"}]}]})",
         "/sprites/0/shapes/0/color", "bad hex digit"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "polygon", "points": [[0,0],[1,0]], "color": "#FFFFFF"}]}]})",
         "/sprites/0/shapes/0/points", "at least 3 points"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "polyline", "points": [[0,0],[1]], "width": 1, "color": "#FFFFFF"}]}]})",
         "/sprites/0/shapes/0/points/1", "expected [x, y]"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "rect", "size": [1,1], "colour": "#FFFFFF"}]}]})",
         "/sprites/0/shapes/0/colour", "unknown field"},
        {R"({"sprites": [{"name": "A", "shapes": [{"type": "circle", "radius": 1, "color": "#FFFFFF"}]},
                         {"name": "A", "shapes": [{"type": "circle", "radius": 1, "color": "#FFFFFF"}]}]})",
         "/sprites/1/name", "duplicate sprite name \"A\""},
    };
    for (const Case& c : cases) {
        SpriteAtlas atlas;
        LogCapture log;
        std::string file = Write("bad.json", c.text);
        EXPECT_FALSE(atlas.LoadFile(file)) << c.text;
        // One line per refused file means that loading reports a single fault and stops. This has
        // to be an ASSERT, since the first line is read next.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // The colon after the path makes the match exact: an error at /sprites/0/name would not
        // pass for one at /sprites/0.
        EXPECT_NE(line.find(file + ": " + c.path + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(atlas.Size(), 0u) << "nothing of a refused file is kept";
    }
}

TEST_F(SpriteFileFixture, AFileRepeatingANameOfTheAtlasIsRefusedAndTheRestStillLoads) {
    Write("a.json", kGoodFile);
    // Extra is valid and stands before the clashing Dot, so its absence from the names below shows
    // that the whole file was dropped. The clash is expected in b.json, which means a.json must
    // have been loaded first.
    Write("b.json",
          R"({"sprites": [{"name": "Extra", "shapes": [{"type": "circle", "radius": 1, "color": "#FFFFFF"}]},
                                    {"name": "Dot", "shapes": [{"type": "circle", "radius": 2, "color": "#FFFFFF"}]}]})");
    Write(
        "c.json",
        R"({"sprites": [{"name": "Later", "shapes": [{"type": "circle", "radius": 1, "color": "#FFFFFF"}]}]})");
    SpriteAtlas atlas;
    LogCapture log;
    EXPECT_FALSE(atlas.LoadDirectory(folder_.string()));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "b.json: /sprites: the sprite \"Dot\" is already in the atlas"));
    // Names come back sorted: a.json lists Dot before Arrow. Later is there because c.json was
    // still read after the failure.
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"Arrow", "Dot", "Later"}));
    // The refused Dot has radius 2 and would measure 4 across.
    EXPECT_NEAR(atlas.Find("Dot").Size().x, 1.0f, 1e-3f) << "the first Dot stays";
}

TEST(SpriteAtlas, MissingFileAndFolderAreReportedNotFatal) {
    SpriteAtlas atlas;
    LogCapture log;
    EXPECT_FALSE(atlas.LoadFile("/nonexistent/sprites.json"));
    // With no JSON to point into, the path is just the root.
    EXPECT_TRUE(log.Contains("/nonexistent/sprites.json: /: cannot open the file"));
    EXPECT_FALSE(atlas.LoadDirectory("/nonexistent/folder"));
    EXPECT_TRUE(log.Contains("Sprite folder cannot be read: /nonexistent/folder"));
}

// A sprite stretched to a size widens its outlines with it (a UI image of a
// one-unit icon at 100 pixels); a sliced sprite keeps its borders, strokes too.
TEST(VectorSprite, StrokesWidenWithTheStretchUnlessTheSpriteIsSliced) {
    VectorSprite icon;
    icon.AddFill({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, Color::Black());
    EXPECT_FLOAT_EQ(100.0f, icon.StrokeScale({100.0f, 100.0f}));
    // An uneven stretch uses the mean of both factors: the icon is 1 by 1, so (100 + 200) / 2 =
    // 150. A geometric mean would give about 141.
    EXPECT_FLOAT_EQ(150.0f, icon.StrokeScale({100.0f, 200.0f}));
    EXPECT_FLOAT_EQ(1.0f, icon.StrokeScale({0.0f, 0.0f})) << "drawn at its own size";
    icon.SetSliceBorder(0.2f);
    EXPECT_FLOAT_EQ(1.0f, icon.StrokeScale({100.0f, 200.0f}));
}

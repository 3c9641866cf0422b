/*
 * Checks the real skeleton and animator files in the content directory against the README's skin
 * lists, against fixed skin and animation names, and against each other. Load reads a skeleton
 * afresh on each call, records a failed expectation if the loader reports an error, and hands back
 * whatever pointer it got, so a test has to assert on that pointer before using it. The README is
 * parsed as plain text, which makes its headings and bullets part of what is tested. Looks are
 * compared by a numeric signature of their posed shapes, and controllers through the animation
 * names of their states.
 */
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJsonLoader.h"
#include "engine/anim/internal/SkeletonShapeBuilder.h"

namespace {

// The directory is compiled in, so the tests do not depend on the working directory. The trailing
// slash lets file names be appended directly.
const std::string kDir = std::string(LOOLINE_CONTENT_DIR) + "/skeletons/";

// The README's skin lists: "### <file>.json" headings under "## Skin names",
// each followed by "- `skin name` ..." lines.
std::map<std::string, std::vector<std::string>> ReadmeSkins() {
    // If the README cannot be opened the loop never runs and the map stays empty, which the
    // caller's size assertion turns into a failure.
    std::ifstream in(kDir + "README.md");
    std::map<std::string, std::vector<std::string>> skins;
    std::string line;
    std::string file;
    bool inSection = false;
    // Captures the text between the first pair of backticks of a bullet at the start of a line: "-
    // `Skin/0_Basic` plain look" gives Skin/0_Basic.
    const std::regex item(R"(^- `([^`]+)`)");
    while (std::getline(in, line)) {
        // A "### " line does not match here, because its third character is '#' and not a space.
        // Any other second-level heading ends the section, and clearing the file keeps later
        // bullets from being added to the previous one.
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Skin names";
            file.clear();
        } else if (inSection && line.rfind("### ", 0) == 0) {
            // Everything after the four characters "### " becomes the key and later the path,
            // trailing spaces included. A heading without bullets leaves no entry, since the map
            // grows only when a skin is pushed.
            file = line.substr(4);
        } else if (std::smatch m; inSection && !file.empty() && std::regex_search(line, m, item)) {
            // Repeated names are kept on purpose, so that the test can notice them.
            skins[file].push_back(m[1]);
        }
    }
    return skins;
}

std::shared_ptr<const engine::SkeletonData> Load(const std::string& file) {
    auto result = engine::SkeletonJsonLoader::LoadFile(kDir + file);
    // An ASSERT macro needs a function returning void, so this one can only record the failure and
    // go on.
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.data;
}

TEST(SkeletonContent, EverySkinTheReadmeListsExists) {
    auto listed = ReadmeSkins();
    // Without this check a README that parsed to nothing would skip the loop and pass.
    ASSERT_EQ(listed.size(), 4u) << "men.json, girl.json, hand.json, chest.json";
    for (const auto& [file, names] : listed) {
        auto data = Load(file);
        ASSERT_TRUE(data);
        // A set drops repeats, so the sizes differ if a skin is listed twice. Distinct names that
        // all exist, in the same number as the skeleton's own, mean that the two lists agree.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << file;
        for (const std::string& name : names) {
            EXPECT_NE(data->FindSkin(name), nullptr) << file << " lacks " << name;
        }
        EXPECT_EQ(names.size(), data->SkinNames().size()) << file << ": every skin is listed";
    }
}

TEST(SkeletonContent, TheNamesTheGameAsksForExist) {
    auto men = Load("men.json");
    auto girl = Load("girl.json");
    auto hand = Load("hand.json");
    ASSERT_TRUE(men && girl && hand);
    for (const char* name : {"default", "Skin/0_Basic", "Hat_Skin/Hat_Christmas"}) {
        EXPECT_NE(men->FindSkin(name), nullptr) << name;
    }
    for (const char* name : {"default", "Skin/0_Basic", "Hat_Skin/Christmas"}) {
        EXPECT_NE(girl->FindSkin(name), nullptr) << name;
    }
    EXPECT_NE(hand->FindSkin("default"), nullptr);
    int shopSkins = 0;
    for (const auto& data : {men, girl}) {
        for (const char* animation : {"Idle", "Run", "Win", "Die"}) {
            EXPECT_NE(data->FindAnimation(animation), nullptr) << data->Name() << " " << animation;
        }
        for (const std::string& name : data->SkinNames()) {
            // The whole name must match, so Skin/0_Basic does not count. Nine numbered looks for
            // each of the two characters make the 18 expected below.
            shopSkins += std::regex_match(name, std::regex(R"(Skin/[1-9]_(Men|Girl))")) ? 1 : 0;
        }
    }
    EXPECT_GE(shopSkins, 18);
}

TEST(SkeletonContent, ChristmasHatSkinsOnlyAddAHat) {
    for (auto [file, hat] :
         {std::pair{"men.json", "Hat_Skin/Hat_Christmas"}, std::pair{"girl.json", "Hat_Skin/Christmas"}}) {
        auto data = Load(file);
        ASSERT_TRUE(data);
        auto entries = data->FindSkin(hat)->Entries();
        ASSERT_EQ(entries.size(), 1u) << file;
        EXPECT_EQ(data->Slots()[static_cast<size_t>(entries[0].slotIndex)].name, "hat");
        engine::Skeleton skeleton(data);
        // Having the entry is not enough: joined with the basic look, the hat's slot must actually
        // show something.
        ASSERT_TRUE(skeleton.SetJoinedSkin("NewSkin", {"Skin/0_Basic", hat}));
        EXPECT_NE(skeleton.SlotAttachment(static_cast<size_t>(entries[0].slotIndex)), nullptr);
    }
}

// Two skins look different when their posed shapes differ somewhere.
std::vector<std::pair<float, float>> Signature(const std::shared_ptr<const engine::SkeletonData>& data,
                                               const std::string& skin) {
    engine::Skeleton skeleton(data);
    skeleton.SetSkin(skin);
    std::vector<engine::AttachmentShape> shapes;
    engine::SkeletonShapeBuilder::Build(skeleton, {}, shapes);
    std::vector<std::pair<float, float>> signature;
    for (const auto& shape : shapes) {
        // The weights keep the channels apart: pure red gives 1, green 2 and blue 4. The position
        // is reduced to the first point's x + y. Single shapes can share a pair, so two looks
        // count as equal only when the whole lists match, in length, order and exact values.
        signature.emplace_back(shape.color.r + 2 * shape.color.g + 4 * shape.color.b,
                               shape.points[0].x + shape.points[0].y);
    }
    return signature;
}

TEST(SkeletonContent, ShopSkinsLookDifferentFromEachOther) {
    for (const char* file : {"men.json", "girl.json"}) {
        auto data = Load(file);
        ASSERT_TRUE(data);
        std::map<std::vector<std::pair<float, float>>, std::string> seen;
        for (const std::string& name : data->SkinNames()) {
            // The default and hat skins are left out of the comparison; only the remaining looks
            // have to differ.
            if (name == "default" || name.rfind("Hat_Skin/", 0) == 0) {
                continue;
            }
            // When the signature is already a key, emplace leaves the map alone and returns the
            // earlier entry, so the message can name both skins.
            auto [it, fresh] = seen.emplace(Signature(data, name), name);
            EXPECT_TRUE(fresh) << file << ": " << name << " looks like " << it->second;
        }
    }
}

TEST(SkeletonContent, ControllersPlayOnlyAnimationsTheirSkeletonsHave) {
    // Each controller is paired with the skeletons it has to work on. A state added to the
    // character controller therefore needs its animation in all three of its skeletons, the hand
    // included.
    const std::vector<std::pair<std::string, std::vector<std::string>>> uses = {
        {"character.animator.json", {"men.json", "girl.json", "hand.json"}},
        {"chest.animator.json", {"chest.json"}}};
    for (const auto& [controllerFile, skeletons] : uses) {
        auto controller = engine::AnimatorControllerLoader::LoadFile(kDir + controllerFile);
        ASSERT_TRUE(controller.Ok()) << controller.error;
        for (const std::string& file : skeletons) {
            auto data = Load(file);
            ASSERT_TRUE(data);
            for (const auto& state : controller.data->States()) {
                EXPECT_NE(data->FindAnimation(state.animation), nullptr) << file << " " << state.animation;
            }
        }
    }
}

}  // namespace

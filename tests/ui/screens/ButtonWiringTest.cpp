// Every button of every screen template clicks audibly and reports its
// clicks: a button added to a template without them fails here, naming it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/ResourceStore.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "services/sound/ButtonClickSound.h"
#include "ui/screens/ScreensFixture.h"
#include "uiframework/ButtonClickLogger.h"

namespace {

// Builds the path from the root down by putting each parent's name in front, so a failure names
// the exact button even when several share a name.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

TEST(ButtonWiring, EveryButtonOfEveryScreenHasItsClickSoundAndLogger) {
    engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
    engine::ResourceStore resources(LOOLINE_CONTENT_DIR, GameTestRegistry());
    const std::filesystem::path ui = std::filesystem::path(LOOLINE_CONTENT_DIR) / "UI";
    int buttons = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (entry.path().extension() != ".json")
            continue;
        std::string key =
            std::filesystem::relative(entry.path(), LOOLINE_CONTENT_DIR).replace_extension().string();
        SCOPED_TRACE(key);
        auto screen = resources.Load(key);
        ASSERT_TRUE(screen);
        // A new world for each template, so the search below finds this screen's buttons only and
        // failures carry the right key.
        engine::World world;
        screen->Instantiate(world);
        // Inactive buttons are included, since many screens start with some of them hidden.
        for (engine::Button* button : world.FindObjectsOfType<engine::Button>(true)) {
            ++buttons;
            const engine::GameObject& object = button->Object();
            EXPECT_NE(nullptr, object.GetComponent<ButtonClickSound>())
                << PathOf(object) << " has no click sound";
            EXPECT_NE(nullptr, object.GetComponent<ButtonClickLogger>())
                << PathOf(object) << " logs no click";
        }
    }
    // Without this the test would pass with nothing checked if the folder held no templates or no
    // button were found.
    EXPECT_GT(buttons, 0);
}

}  // namespace

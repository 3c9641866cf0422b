/*
 * Loads the shipped screen templates that still use the placeholder class and checks that each has
 * a controller and at least one button to close it. Screens that already have their own class are
 * passed over, so the test covers fewer templates as they are replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "data/DataComponents.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "services/sound/ButtonClickSound.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UiFrameworkComponents.h"

namespace {

// Searches the raw text instead of parsing it. A file that cannot be opened gives an empty text
// and so counts as no placeholder.
bool IsPlaceholder(const std::string& key) {
    std::ifstream in(std::string(LOOLINE_CONTENT_DIR) + "/" + key + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.find("\"UIPlaceholderScreen\"") != std::string::npos;
}

// Screens not yet replaced by their own class must still open and close.
TEST(ScreenContent, PlaceholderScreensLoadWithAControllerAndACloseButton) {
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry);
    RegisterUiFrameworkComponents(registry);
    RegisterDataComponents(registry);
    ButtonClickSound::Register(registry);
    engine::ResourceStore resources(LOOLINE_CONTENT_DIR, registry);
    std::vector<std::string> keys = {"UI/Home", "UI/GamePlay", "UI/DailyReward"};
    for (int n = 0; n < 17; ++n) keys.push_back("UI/Screen_" + std::to_string(n));
    engine::LogCapture log;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        if (!IsPlaceholder(key))
            continue;
        // A new world for each screen keeps the buttons of earlier screens out of the search
        // below.
        engine::World world;
        auto screenTemplate = resources.Load(key);
        ASSERT_TRUE(screenTemplate);
        engine::GameObject& root = screenTemplate->Instantiate(world);
        ASSERT_NE(nullptr, root.GetComponent<UIGameCtrl<>>());
        std::vector<engine::Button*> closers;
        for (engine::Button* b : world.FindObjectsOfType<engine::Button>()) {
            if (b->Command() == "OnBackPressed")
                closers.push_back(b);
        }
        EXPECT_FALSE(closers.empty());
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace

/*
 * Exercises the settings and star-rating popups inside a fully started game, then the sliding
 * switch and the timed notice in a bare world. The popup tests open a dialog through UIManager,
 * find its parts by child path, act on them and check the player data, the events sent and the
 * links caught. A recording opener must be in place before the game starts and be withdrawn before
 * the fixture goes. The small-part tests build objects from inline JSON and advance the world by
 * chosen times, so their results depend on simulated seconds only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/popups/LinkOpener.h"
#include "ui/popups/PopupNoti.h"
#include "ui/popups/PopupSettings.h"
#include "ui/popups/StarsPopup.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Walks the path one name at a time: "Panel/soundRow/Switch" looks up Panel, then soundRow in it,
// then Switch. A missing child ends the walk with null, and an empty path gives the root itself.
engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    engine::GameObject* at = root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // On the last name slash is npos, and substr(0, npos) takes all that remains.
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Null means either that the object is missing or that it lacks a T, so a failed lookup does not
// tell which.
template <typename T>
T* In(engine::GameObject* root, std::string_view path) {
    engine::GameObject* at = Child(root, path);
    return at ? at->GetComponent<T>() : nullptr;
}

}  // namespace

// The shipped popups in the game scene, with every link caught.
class PopupsInGameTest : public StartupFixture {
protected:
    // The opener goes in first so that no link can slip past it, and the returning player's
    // preferences are written before the launch that follows them.
    void SetUp() override {
        LinkOpener::Use(&opener_);
        ReturningPlayer();
        StartUpToGame();
    }
    // LinkOpener was given the address of a member of this fixture, so it must let go before that
    // member is destroyed.
    void TearDown() override { LinkOpener::Use(nullptr); }

    // The number has to belong to T: these tests pair 2 with PopupSettings and 11 with StarsPopup.
    // The instance is read again after one frame, since opening may be what creates it.
    template <typename T>
    T& Open(int templateNumber) {
        UIManager::Instance()->OpenUIDialog(T::Instance(), templateNumber);
        Frames(1);
        EXPECT_NE(T::Instance(), nullptr);
        return *T::Instance();
    }
    // One entry per link opened, each the whole command line: the program first, then its
    // argument.
    std::vector<std::vector<std::string>> opened_;
    // Records the command and reports success without running anything. The lambda writes to
    // opened_ through this, so both live and die with the fixture.
    engine::UrlOpener opener_{[this](const std::vector<std::string>& argv, std::string&) {
        opened_.push_back(argv);
        return true;
    }};
};

// ---------------------------------------------------------------- settings

constexpr const char* kSound = "Panel/soundRow/Switch";
constexpr const char* kMusic = "Panel/musicRow/Switch";
constexpr const char* kVibra = "Panel/vibraRow/Switch";

TEST_F(PopupsInGameTest, SettingsShowTheStoredSwitches) {
    // Stored before the popup opens, so the test sees whether opening reads the data. Music and
    // vibration are left untouched and must show their default, on.
    PlayerDataManager::Instance()->SetSoundSetting(false);
    PopupSettings& settings = Open<PopupSettings>(2);
    engine::GameObject* root = &settings.Object();
    EXPECT_FALSE(In<engine::Toggle>(root, kSound)->IsOn());
    EXPECT_EQ(In<engine::UiImage>(root, "Panel/soundRow/Icon")->Sprite(), "StartupToggleOff");
    EXPECT_TRUE(In<engine::Toggle>(root, kMusic)->IsOn());
    EXPECT_TRUE(In<engine::Toggle>(root, kVibra)->IsOn());
}

struct SwitchCase {
    const char* name;
    const char* path;
    // A pointer to the const getter of the setting under test, called below as (data.*c.stored)().
    bool (PlayerDataManager::*stored)() const;
    std::string_view event;  // empty: the switch announces nothing
};

class SettingsSwitchTest : public PopupsInGameTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, StoresEveryChangeAndAnnouncesSoundAndMusic) {
    const SwitchCase& c = GetParam();
    PopupSettings& settings = Open<PopupSettings>(2);
    engine::Toggle* toggle = In<engine::Toggle>(&settings.Object(), c.path);
    ASSERT_NE(toggle, nullptr);
    int announced = 0;
    if (!c.event.empty())
        EventManager::StartListening(c.event, EventCallback(this, [&announced] { ++announced; }));
    PlayerDataManager& data = *PlayerDataManager::Instance();

    // The switch starts on, so this is a real change and counts as the first announcement;
    // switching back on makes the second.
    toggle->SetIsOn(false);
    EXPECT_FALSE((data.*c.stored)());
    EXPECT_EQ(announced, c.event.empty() ? 0 : 1);
    toggle->SetIsOn(true);
    EXPECT_TRUE((data.*c.stored)());
    EXPECT_EQ(announced, c.event.empty() ? 0 : 2);
    // The listener refers to the local counter, so it must be removed before the test returns. The
    // callback passed here has a different, empty lambda; what it shares with the registered one
    // is the owner, this.
    if (!c.event.empty())
        EventManager::StopListening(c.event, EventCallback(this, [] {}));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"Sound", kSound, &PlayerDataManager::SoundSetting,
                                                      EventConstants::UPDATE_VOL_SOUND},
                                           SwitchCase{"Music", kMusic, &PlayerDataManager::MusicSetting,
                                                      EventConstants::UPDATE_VOL_MUSIC},
                                           SwitchCase{"Vibration", kVibra, &PlayerDataManager::VibrateSetting,
                                                      ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupsInGameTest, SettingsLinksOpenTheAddressesOfTheAppSettings) {
    PopupSettings& settings = Open<PopupSettings>(2);
    settings.Policy();
    settings.Temp();
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], (std::vector<std::string>{
                              "xdg-open", KorbaltFoundation::KorbaltAppSettings::Get().PrivacyUrl()}));
    EXPECT_EQ(opened_[1], (std::vector<std::string>{
                              "xdg-open", KorbaltFoundation::KorbaltAppSettings::Get().TermsUrl()}));
    settings.BackGame();
    EXPECT_FALSE(settings.Object().ActiveInHierarchy());
}

TEST_F(PopupsInGameTest, AnUnsetLinkOpensNothing) {
    // Has to come after SetUp, since the fixture loads the real settings while it is being built.
    KorbaltFoundation::KorbaltAppSettings::Reset();
    Open<PopupSettings>(2).Policy();
    EXPECT_TRUE(opened_.empty());
}

// ---------------------------------------------------------------- star rating

struct RatingCase {
    const char* name;
    // Counted from zero, as the children of the star holder are: 4 is the fifth star.
    int star;
    bool opensStore;
};

class StarRatingTest : public PopupsInGameTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(StarRatingTest, SubmittingRecordsTheRatingAndOnlyFiveStarsOpenTheStore) {
    const RatingCase& c = GetParam();
    StarsPopup& stars = Open<StarsPopup>(11);
    engine::GameObject* holder = Child(&stars.Object(), "Panel/Stars");
    ASSERT_NE(holder, nullptr);
    engine::Button* send = In<engine::Button>(&stars.Object(), "Panel/SubmitButton");
    EXPECT_FALSE(send->Interactable()) << "nothing to submit before a star is chosen";

    holder->Children()[c.star]->GetComponent<engine::Button>()->Click();
    // Each star's first child is its filled picture. Choosing index 3 must show it on stars 0 to 3
    // and leave star 4 empty.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(holder->Children()[i]->Children().front()->ActiveSelf(), i <= c.star) << "star " << i;
    }
    EXPECT_TRUE(send->Interactable());
    send->Click();
    EXPECT_EQ(PlayerDataManager::Instance()->SubmitRate(), 1);
    EXPECT_EQ(opened_.size(), c.opensStore ? 1u : 0u);
    EXPECT_FALSE(stars.Object().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Rating, StarRatingTest,
                         ::testing::Values(RatingCase{"OneStar", 0, false}, RatingCase{"FourStars", 3, false},
                                           RatingCase{"FiveStars", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The holder found at the first opening is read again after the second, so the test relies on the
// popup's object being kept when it closes.
TEST_F(PopupsInGameTest, ReopenedRatingStartsWithNoStarFilled) {
    StarsPopup& stars = Open<StarsPopup>(11);
    engine::GameObject* holder = Child(&stars.Object(), "Panel/Stars");
    holder->Children()[2]->GetComponent<engine::Button>()->Click();
    stars.BackGame();
    Open<StarsPopup>(11);
    for (engine::GameObject* star : holder->Children()) EXPECT_FALSE(star->Children().front()->ActiveSelf());
}

TEST(StarIndex, ReadsTheNumberAfterTheFirstUnderscore) {
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    // In "Big_Star_3" the text after the first underscore is "Star_3", which is no number.
    // "Star_2x" shows that trailing characters spoil the whole number, and "Star_" that an empty
    // one gives no index.
    for (const Case& c :
         {Case{"Star_0", 0}, Case{"Star_4", 4}, Case{"Big_Star_3", std::nullopt}, Case{"Star", std::nullopt},
          Case{"Star_", std::nullopt}, Case{"Star_2x", std::nullopt}}) {
        EXPECT_EQ(StarsPopup::StarIndex(c.name), c.index) << c.name;
    }
}

// ---------------------------------------------------------------- small parts on their own

// A world with tweens and the UI components, for the switch and the notice.
class SmallPartsTest : public ::testing::Test {
protected:
    SmallPartsTest() { world.AddSystem<engine::TweenSystem>(); }

    // Parses with the game's registry, so the JSON can name game components beside engine ones,
    // and keeps the template in parts for the rest of the test.
    engine::GameObject& Make(const std::string& json) {
        engine::TemplateResult parsed = engine::Template::Parse(json, "Part", GameTestRegistry());
        EXPECT_TRUE(parsed) << parsed.error;
        parts.push_back(parsed.value);
        return parts.back()->Instantiate(world);
    }

    // Declared before the world and therefore destroyed after it, so the templates outlast the
    // objects made from them.
    std::vector<std::shared_ptr<const engine::Template>> parts;
    engine::World world;
};

TEST_F(SmallPartsTest, SwitchSlidesItsHandleToTheMirroredPointAndBack) {
    engine::GameObject& root = Make(R"({"root": {"components": [{"type": "Canvas"}], "children": [
        {"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Toggle", "fields": {"isOn": false}},
            {"type": "SwitchToogle", "fields": {"uiHandleRectTransform": {"ref": "handle"}}}],
         "children": [{"id": "handle", "name": "Handle", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [-30, 0]}}, {"type": "UiImage"}]}]}]}})");
    auto* toggle = Child(&root, "Switch")->GetComponent<engine::Toggle>();
    auto* handle = Child(&root, "Switch/Handle")->GetComponent<engine::RectTransform>();

    toggle->SetIsOn(true);
    // At 0.2 s the handle must be between the ends, which proves that it slides; by 0.45 s in all
    // it must rest at 30, the mirror of the authored -30.
    world.RunFor(0.2);
    EXPECT_GT(handle->AnchoredPosition().x, -30.0f);
    EXPECT_LT(handle->AnchoredPosition().x, 30.0f);
    world.RunFor(0.25);
    EXPECT_FLOAT_EQ(handle->AnchoredPosition().x, 30.0f);
    toggle->SetIsOn(false);
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(handle->AnchoredPosition().x, -30.0f);
}

// The handle is authored at -30, the off side, and nobody touches the toggle: the initial value
// alone must bring it to 30.
TEST_F(SmallPartsTest, SwitchAuthoredOnStartsOnTheOnSide) {
    engine::GameObject& root = Make(R"({"root": {"components": [{"type": "Canvas"}], "children": [
        {"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Toggle", "fields": {"isOn": true}},
            {"type": "SwitchToogle", "fields": {"uiHandleRectTransform": {"ref": "handle"}}}],
         "children": [{"id": "handle", "name": "Handle", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [-30, 0]}}]}]}]}})");
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(
        Child(&root, "Switch/Handle")->GetComponent<engine::RectTransform>()->AnchoredPosition().x, 30.0f);
}

class NoticeTest : public SmallPartsTest {
protected:
    NoticeTest() {
        engine::GameObject& root = Make(R"({"root": {"components": [{"type": "Canvas"}], "children": [
            {"name": "Notice", "components": [{"type": "RectTransform"}, {"type": "PopupNoti", "fields": {"txt": {"ref": "text"}}}],
             "children": [{"id": "text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]}]}})");
        notice = Child(&root, "Notice")->GetComponent<PopupNoti>();
        // Starts hidden, so a visible notice in the tests can only come from Show.
        notice->Object().SetActive(false);
    }
    bool Shown() const { return notice->Object().ActiveSelf(); }

    PopupNoti* notice = nullptr;
};

TEST_F(NoticeTest, TheFirstNoticeIsTheInstanceAndHidesAfterAboutASecond) {
    ASSERT_EQ(PopupNoti::S_instance(), notice);
    notice->Show("Coming soon...");
    EXPECT_EQ(notice->Txt()->Text(), "Coming soon...");
    // The two runs bracket the hiding time: still visible at 0.95 s, gone by 1.05 s.
    world.RunFor(0.95);
    EXPECT_TRUE(Shown());
    world.RunFor(0.1);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(notice->CurClose(), PopupNoti::kCloseSeconds);
}

TEST_F(NoticeTest, ShownAgainWhileVisibleItKeepsItsRemainingTime) {
    notice->Show("a");
    world.RunFor(0.5);
    notice->Show("b");
    // This makes 1.05 s since "a" but only 0.55 s since "b", so a restarted timer would still show
    // the notice here.
    world.RunFor(0.55);
    EXPECT_FALSE(Shown()) << "hidden on the first showing's schedule";
    notice->Show("c");
    world.RunFor(0.95);
    EXPECT_TRUE(Shown()) << "a fresh showing starts again from two seconds";
}

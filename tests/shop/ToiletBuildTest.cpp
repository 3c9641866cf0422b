// The toilet-build collection through its real template: pieces built with
// a finger, what a later set-up of the page shows, and the page strip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/BuildToiletDataSO.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "shop/PopupToiletBuild.h"
#include "shop/ToiletBuild.h"

namespace {

// The tests open the popup from this template index and compare three traces of a built piece: its
// picture is active, its button is inactive, and the preference BuildToilet_<toilet>_<piece> holds
// the piece number. The helpers reach pictures and buttons through the page whose data index
// matches the toilet. Pieces meant to look built earlier must be unlocked before Open, because a
// page applies stored pieces during set-up. Moves of the strip take time, so its position is
// measured only after a second of game time.
constexpr int kToiletBuildTemplate = 3;

class ToiletBuildTest : public ShopFixture {
protected:
    // OpenPopup returns the general screen type, so the concrete popup is taken from its own
    // instance once the set-up frames have run.
    PopupToiletBuild& Open() {
        OpenPopup(kToiletBuildTemplate);
        PopupToiletBuild* popup = PopupToiletBuild::Instance();
        EXPECT_NE(nullptr, popup);
        return *popup;
    }
    // The page of toilet `index`, and its piece `n`'s button and picture.
    ToiletBuild& Page(int index) {
        for (ToiletBuild* page : world.FindObjectsOfType<ToiletBuild>(true)) {
            if (page->IndexData() == index)
                return *page;
        }
        // ADD_FAILURE records the failure without leaving the function, so a page still has to be
        // returned. Checks that follow in the same test then describe another toilet.
        ADD_FAILURE() << "no page for toilet " << index;
        return *world.FindObjectsOfType<ToiletBuild>(true).front();
    }
    engine::GameObject& PieceButton(int index, int n) {
        return *Page(index).Object().FindChild("BtnPiece" + std::to_string(n));
    }
    // The button hangs under the page, but the picture is looked up through Stage: for piece 3 the
    // names are BtnPiece3 and Stage, then Piece3.
    engine::GameObject& Picture(int index, int n) {
        return *Page(index).Object().FindChild("Stage")->FindChild("Piece" + std::to_string(n));
    }
    // Which pieces of toilet `index` show their picture, and which still offer a button.
    std::vector<int> Shown(int index) {
        // The result is in piece order, not in the order of tapping: taps on 3 and then 1 give {1,
        // 3}.
        std::vector<int> shown;
        for (int n = 1; n <= 5; ++n) {
            if (Picture(index, n).ActiveSelf())
                shown.push_back(n);
        }
        return shown;
    }
    std::vector<int> Offered(int index) {
        std::vector<int> offered;
        for (int n = 1; n <= 5; ++n) {
            if (PieceButton(index, n).ActiveSelf())
                offered.push_back(n);
        }
        return offered;
    }
};

TEST_F(ToiletBuildTest, AFingerOnAPieceShowsItsPictureHidesItsButtonAndStoresIt) {
    PopupToiletBuild& popup = Open();
    ASSERT_EQ(1, popup.CurPage());
    EXPECT_EQ((std::vector<int>{}), Shown(1));
    EXPECT_EQ("Build_1_3", Picture(1, 3).GetComponent<engine::UiImage>()->Sprite());

    Tap(PieceButton(1, 3));
    Tap(PieceButton(1, 1));
    EXPECT_EQ((std::vector<int>{1, 3}), Shown(1));
    EXPECT_EQ((std::vector<int>{2, 4, 5}), Offered(1));
    // LastPiece is the latest tap, not the highest number, and it is a character: 3 was tapped
    // first, so '1' is expected.
    EXPECT_EQ('1', Page(1).LastPiece());
    EXPECT_EQ(3, engine::PlayerPrefs::GetInt("BuildToilet_1_3", 0));
    EXPECT_EQ(1, engine::PlayerPrefs::GetInt("BuildToilet_1_1", 0));
    EXPECT_EQ(0, engine::PlayerPrefs::GetInt("BuildToilet_2_3", 0)) << "the other toilets are untouched";
    EXPECT_EQ((std::vector<int>{}), Shown(2));
}

// Pieces built in an earlier run show when the page is set up, and their
// buttons are gone, so a built piece cannot be pressed again.
TEST_F(ToiletBuildTest, PiecesBuiltBeforeThePageIsSetUpShowWithoutTheirButtons) {
    BuildToiletDataSO::Unlock(2, 1, 2);
    BuildToiletDataSO::Unlock(5, 1, 5);
    for (int n = 1; n <= 5; ++n) BuildToiletDataSO::Unlock(n, 3, n);
    Open();
    EXPECT_EQ((std::vector<int>{2, 5}), Shown(1));
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Offered(1));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Shown(3));
    EXPECT_EQ((std::vector<int>{}), Offered(3));
    EXPECT_TRUE(Page(3).Object().FindChild("Done")->ActiveSelf()) << "a whole toilet says so";
    EXPECT_FALSE(Page(3).Object().FindChild("Hint")->ActiveSelf());
    EXPECT_FALSE(Page(1).Object().FindChild("Done")->ActiveSelf());
    // Pieces 2 and 5 were stored, and 1 and 3 make four of five, so the toilet counts as whole
    // only after piece 4.
    for (int n : {1, 3}) Tap(PieceButton(1, n));
    EXPECT_FALSE(Page(1).Object().FindChild("Done")->ActiveSelf()) << "one piece still missing";
    Tap(PieceButton(1, 4));
    EXPECT_TRUE(Page(1).Object().FindChild("Done")->ActiveSelf());
    // This also pins the argument order of Unlock: if the toilet came first, Unlock(2, 1, 2) would
    // have built a piece here.
    EXPECT_EQ((std::vector<int>{}), Shown(2));
}

TEST_F(ToiletBuildTest, TheStripStartsAtItsFirstPlaceAndStepsOnePageWithinItsBounds) {
    PopupToiletBuild& popup = Open();
    engine::RectTransform& strip = *popup.PageBuild();
    // Copied while page 1 is in view, as the base for later positions: page p rests at created.x -
    // 1080 * (p - 1).
    const engine::Vec2 created = popup.TargetPos();
    EXPECT_FLOAT_EQ(PopupToiletBuild::kFirstShowX, strip.AnchoredPosition().x);
    ASSERT_EQ(3, popup.MaxPage());

    popup.Previous();
    EXPECT_EQ(1, popup.CurPage()) << "no page before the first";
    Tap(ButtonFor(popup.Object(), "Next")->Object());
    RunFor(1.0);
    EXPECT_EQ(2, popup.CurPage());
    EXPECT_NEAR(created.x - 1080.0f, strip.AnchoredPosition().x, 0.01f);
    EXPECT_NEAR(0.0f, strip.AnchoredPosition().y, 0.01f);

    // Two steps with no frame between them: the first goes from page 2 to 3, the second is
    // refused. The strip must therefore rest at 2160 to the left, not 3240.
    popup.Next();
    popup.Next();
    RunFor(1.0);
    EXPECT_EQ(3, popup.CurPage()) << "no page after the last";
    EXPECT_NEAR(created.x - 2160.0f, strip.AnchoredPosition().x, 0.01f);
    // The page in view is the one the player can press.
    Tap(PieceButton(3, 4));
    EXPECT_EQ(4, engine::PlayerPrefs::GetInt("BuildToilet_3_4", 0));
    // Tap aims at the middle of the button's current rectangle, which has moved two pages to the
    // left with the strip.
    Tap(PieceButton(1, 4));
    EXPECT_EQ(0, engine::PlayerPrefs::GetInt("BuildToilet_1_4", 0)) << "a page out of view takes no press";

    Tap(ButtonFor(popup.Object(), "Previous")->Object());
    RunFor(1.0);
    EXPECT_EQ(2, popup.CurPage());
    EXPECT_NEAR(created.x - 1080.0f, strip.AnchoredPosition().x, 0.01f);
}

TEST_F(ToiletBuildTest, TheCloseButtonTakesThePopupOffTheStack) {
    PopupToiletBuild& popup = Open();
    ASSERT_EQ(&popup, Stack().Top());
    Tap(ButtonFor(popup.Object(), "BackGame")->Object());
    // Tap runs a single frame after the release, so the popup has to be inactive by then, with no
    // closing delay.
    EXPECT_FALSE(popup.Object().ActiveSelf());
}

TEST_F(ToiletBuildTest, AButtonWithoutAPieceNumberIsRefusedWithItsName) {
    Open();
    engine::GameObject& stray = world.CreateObject("BtnPiece", &Page(1).Object());
    engine::Button& button = stray.AddComponent<engine::Button>();
    // The capture has to exist before the click, or the error would go unrecorded.
    engine::LogCapture log;
    Page(1).ClickBtn(button);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'BtnPiece'"));
    // A built piece loses its button, so a button that is still active shows that the click was
    // refused.
    EXPECT_TRUE(stray.ActiveSelf());
    EXPECT_EQ((std::vector<int>{}), Shown(1));
}

}  // namespace

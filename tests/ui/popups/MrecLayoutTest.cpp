// The popups that show a medium rectangle keep everything they show clear of
// it: every button, caption and portrait lies outside the rectangle where
// the advert is drawn. The offers the win popup opens over itself (bonus
// level, maze, new skin, chest) show under the win popup's MREC, which stays
// up until the win popup closes, so they keep clear of it too. The canvas is
// letterboxed 9:16, so this holds at every window size.

#include <gtest/gtest.h>

#include <string>

#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "services/ads/ShowMrecController.h"
#include "ui/popups/PopupChooseToilet.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupWin.h"
#include "ui/screens/ScreensFixture.h"
#include "uiframework/UIManagerStack.h"

namespace {

class MrecLayoutTest : public ScreensFixture {
protected:
    MrecLayoutTest() {
        Manager().OpenUIGamePlay();
        Frames(1);
    }
    static bool Under(engine::Component* component, engine::GameObject& screen) {
        for (engine::GameObject* o = &component->Object(); o; o = o->Parent()) {
            if (o == &screen)
                return true;
        }
        return false;
    }
    // Fails naming every element of `screen` that the MREC of `owner` (the
    // screen itself unless it opens over another) would cover.
    void ExpectClearOfTheMrec(engine::GameObject& screen, engine::GameObject* owner = nullptr) {
        auto under = [&](auto* component) { return Under(component, screen); };
        ShowMrecController* mrec = nullptr;
        for (auto* m : world.FindObjectsOfType<ShowMrecController>(true)) {
            if (Under(m, owner ? *owner : screen))
                mrec = m;
        }
        ASSERT_NE(mrec, nullptr) << "the popup shows an MREC";
        const engine::Rect advert = KorbaltFoundation::Ads::WindowedAdPresenter::BannerRect(
            KorbaltFoundation::Ads::AdFormat::Mrec, mrec->Position());
        int checked = 0;
        auto check = [&](engine::Component& c) {
            const auto* rect = c.Object().GetComponent<engine::RectTransform>();
            if (!rect || !c.Object().ActiveInHierarchy())
                return;
            ++checked;
            const engine::Rect r = rect->CanvasRect();
            const bool overlaps = r.x < advert.x + advert.w && advert.x < r.x + r.w &&
                                  r.y < advert.y + advert.h && advert.y < r.y + r.h;
            EXPECT_FALSE(overlaps) << c.Object().Name() << " is under the MREC (its bottom at " << r.y + r.h
                                   << ")";
        };
        for (auto* b : world.FindObjectsOfType<engine::Button>())
            if (under(b))
                check(*b);
        for (auto* t : world.FindObjectsOfType<engine::UiText>())
            if (under(t))
                check(*t);
        for (auto* s : world.FindObjectsOfType<engine::SkeletonAnimation>())
            if (under(s))
                check(*s);
        EXPECT_GT(checked, 5);
    }
};

TEST_F(MrecLayoutTest, TheWinPopupShowsNothingUnderItsMrec) {
    Manager().OpenUIDialogWithMrec(PopupWin::Instance(), 5);
    RunFor(2.0);  // the panel has grown to its size and the next button is back
    ASSERT_NE(PopupWin::Instance(), nullptr);
    ExpectClearOfTheMrec(PopupWin::Instance()->Object());
}

TEST_F(MrecLayoutTest, TheLosePopupShowsNothingUnderItsMrec) {
    Manager().OpenUIDialogWithMrec(PopupLose::Instance(), 6);
    RunFor(1.0);
    ASSERT_NE(PopupLose::Instance(), nullptr);
    ExpectClearOfTheMrec(PopupLose::Instance()->Object());
}

TEST_F(MrecLayoutTest, TheToiletOfferShowsNothingUnderItsMrec) {
    Manager().OpenUIDialogWithMrec(UIManagerStack::Instance()->ScreenFrom(10), 10);  // the toilet offer
    RunFor(2.5);
    ASSERT_NE(PopupChooseToilet::Instance(), nullptr);
    ExpectClearOfTheMrec(PopupChooseToilet::Instance()->Object());
}

struct OfferOverTheWin {
    const char* name;
    int templateNumber;
};

class MrecLayoutOverTheWinTest : public MrecLayoutTest,
                                 public ::testing::WithParamInterface<OfferOverTheWin> {};

TEST_P(MrecLayoutOverTheWinTest, TheOfferShowsNothingUnderTheWinPopupsMrec) {
    Manager().OpenUIDialogWithMrec(PopupWin::Instance(), 5);
    RunFor(0.5);
    ASSERT_NE(PopupWin::Instance(), nullptr);
    const int slot = GetParam().templateNumber;
    Manager().OpenUIDialog(UIManagerStack::Instance()->ScreenFrom(slot), slot);
    RunFor(2.5);  // the panel has grown and the quiet way out is shown
    UIGameCtrl<>* offer = UIManagerStack::Instance()->ScreenFrom(slot);
    ASSERT_NE(offer, nullptr);
    ExpectClearOfTheMrec(offer->Object(), &PopupWin::Instance()->Object());
}

INSTANTIATE_TEST_SUITE_P(
    Offers, MrecLayoutOverTheWinTest,
    ::testing::Values(OfferOverTheWin{"BonusLevel", PopupWin::kBonusLevelTemplate},
                      OfferOverTheWin{"SuggestSpecial", PopupWin::kSuggestSpecialTemplate},
                      OfferOverTheWin{"UnlockNewItem", PopupWin::kUnlockNewItemTemplate},
                      OfferOverTheWin{"CongratulationBonus", PopupWin::kCongratulationBonusTemplate}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

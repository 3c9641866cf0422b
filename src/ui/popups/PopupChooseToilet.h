#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class UiImage;
}  // namespace engine
class ShowHideBannerController;
class ShowMrecController;
class ShowRewardedController;

// The toilet offer at the start of some levels (template 10): the next
// man's toilet and the next girl's toilet side by side, each unlocked and
// equipped by its own rewarded advert. Once both slots are done (a slot
// whose toilet is already owned counts as done) both positions move on
// and the popup closes; lose-it shows after 2 s and moves nothing.
//
// Button commands: "ShowChooseToilet1Ads", "ShowChooseToilet2Ads", "LoseIt".
class PopupChooseToilet : public UIGameCtrl<PopupChooseToilet> {
public:
    static constexpr float kLoseItDelay = 2.0f;
    static constexpr const char* kMenSlot = "itemToilet1";
    static constexpr const char* kGirlSlot = "itemToiet2";

    static void Register(engine::ComponentRegistry& registry);

    void OnChooseToilet1RewardAdsClose(bool isSuccess);
    void OnChooseToilet2RewardAdsClose(bool isSuccess);
    void ChooseToilet1();
    void ChooseToilet2();
    void LoseIt();
    void CheckActiveAllToilet();
    void ChangeAllToiletSkin();

    int CountChoose() const { return _countChoose; }
    bool IsSlotDone(int slot) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnUiCommand(std::string_view command) override;

private:
    // One side of the offer.
    struct Slot {
        std::vector<ShopData> list;
        int index = 0;
        std::string name;
        int idToilet = 0;
        int idToiletOpen = 0;
        engine::Ref<engine::UiImage> image;
        engine::Ref<engine::UiImage> badge;
        engine::Ref<engine::UiImage> unlock;
        engine::Ref<engine::Button> button;
        engine::Ref<ShowRewardedController> ad;
    };

    void FillSlot(Slot& slot, int position);
    void Choose(Slot& slot, bool men);
    void MarkDone(Slot& slot);
    void ResetSlot(Slot& slot);
    void CheckEnded() const;
    void ShowLoseIt(bool shown);
    engine::Routine DelayShowLoseIt();

    engine::Ref<engine::Button> _btnLoseIt;
    EquipmentType _rewardtype = EquipmentType::TOILET;
    Slot slot1_;
    Slot slot2_;
    int _countChoose = 0;
    std::string _iconTick;
    std::string _iconAds;
    bool _hasRunOnce = false;
    engine::Ref<ShowHideBannerController> showHideBannerController;
    engine::Ref<ShowMrecController> showMrecController;
    bool listening_ = false;
};

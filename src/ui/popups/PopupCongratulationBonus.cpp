/*
 * Draws a reward on every enable, shows it, and grants it when the player collects. OnEnable picks
 * the kind; DrawToilet or DrawSkin then either fills one of the two optional drawn elements, along
 * with the id, name and gender fields, or falls back to ShowCoins, which leaves both empty.
 * Collect tests those optionals to choose between the two grants and the coin flight. Start only
 * dresses an already drawn skin a second time.
 */
#include "ui/popups/PopupCongratulationBonus.h"

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "data/ShopDataSO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiImage.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/CharacterPortraits.h"
#include "ui/popups/PopupChooseToilet.h"
#include "ui/popups/SkinOffer.h"

void PopupCongratulationBonus::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupCongratulationBonus>("PopupCongratulationBonus");
    fields.Field("iconMen", &PopupCongratulationBonus::iconMen)
        .Field("iconGirl", &PopupCongratulationBonus::iconGirl)
        .Field("imgReward", &PopupCongratulationBonus::imgReward)
        .Field("txtCoinReward", &PopupCongratulationBonus::txtCoinReward)
        .Field("pileOfCoins", &PopupCongratulationBonus::pileOfCoins);
    CoinFlight::RegisterFields(fields, &PopupCongratulationBonus::coinFlightSettings_);
}

// Each generator gets its own seed, so 10 gives 10, 11, 12 and 13, and drawing from one does not
// shift the sequence of another.
void PopupCongratulationBonus::SeedRandom(std::uint64_t seed) {
    randomKind_.Seed(seed);
    randomSkin.Seed(seed + 1);
    randomToilet.Seed(seed + 2);
    coinFlight_.SeedRandom(seed + 3);
}

void PopupCongratulationBonus::Awake() {
    UIGameCtrl<PopupCongratulationBonus>::Awake();
    if (Instance() == this)
        coinFlight_.SetUp(Object(), coinFlightSettings_);
}

void PopupCongratulationBonus::OnUiCommand(std::string_view command) {
    if (command == "Collect") {
        Collect();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupCongratulationBonus>::OnUiCommand(command);
    }
}

void PopupCongratulationBonus::OnEnable() {
    // Both are cleared because a draw fills only one of them: a skin left from the last opening
    // would win over a newly drawn toilet in Collect, which tests the skin first.
    randomElementSkin.reset();
    randomElementToilet.reset();
    ShopDataSO& shop = GameCatalogs::Shop();
    const std::vector<ShopData>* skins = shop.GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN);
    // A null list becomes an empty one, which DrawSkin turns into the coin reward.
    _shopSkinDatas = skins ? *skins : std::vector<ShopData>{};
    const std::vector<ShopData>* toilets = shop.GetDataToiletByUnlockRewardAndCoin(EquipmentType::TOILET);
    _shopToiletDatas = toilets ? *toilets : std::vector<ShopData>{};
    // Gives 0 for a skin or 1 for a toilet; the upper bound is exclusive, as the index draws below
    // need too.
    randomToiletAndSkin = randomKind_.Range(0, 2);
    if (randomToiletAndSkin == 1) {
        DrawToilet();
    } else {
        DrawSkin();
    }
}

// The first opening comes before the portraits have woken: dress the won skin again.
void PopupCongratulationBonus::Start() {
    // A toilet or coin reward shows no portrait, so there is nothing to dress.
    if (!randomElementSkin)
        return;
    CharacterPortraits::ShowSkin(itemGenderType == ItemGenderType::GIRL ? iconGirl.Get() : iconMen.Get(),
                                 nameSkin);
}

void PopupCongratulationBonus::DrawToilet() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (_shopToiletDatas.empty() || !data)
        return ShowCoins();
    randomIndexToilet = randomToilet.Range(0, static_cast<int>(_shopToiletDatas.size()));
    const ShopData& toilet = _shopToiletDatas[randomIndexToilet];
    // An owned toilet is not replaced by another draw but turned into coins, so coins come up more
    // often as the collection fills.
    if (data->IsToiletItemUnlocked(toilet.id))
        return ShowCoins();
    randomElementToilet = toilet;
    idToilet = toilet.id;
    // The toilet's name goes into the same field a skin uses; GrantToilet stores it from there.
    nameSkin = toilet.name;
    toiletGender_ = toilet.genderType;
    // An entry without a sprite name of its own uses its item name instead.
    spriteToilet = toilet.sprite.empty() ? toilet.name : toilet.sprite;
    CharacterPortraits::SetShown(iconMen.Get(), false);
    CharacterPortraits::SetShown(iconGirl.Get(), false);
    if (txtCoinReward)
        txtCoinReward->SetActive(false);
    if (auto* image = imgReward.Get()) {
        image->Object().SetActive(true);
        image->SetSprite(spriteToilet);
    }
}

void PopupCongratulationBonus::DrawSkin() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (_shopSkinDatas.empty() || !data)
        return ShowCoins();
    randomIndexSkin = randomSkin.Range(0, static_cast<int>(_shopSkinDatas.size()));
    const ShopData& skin = _shopSkinDatas[randomIndexSkin];
    if (skin.name == CharacterPortraits::kHandSkin || data->IsSkinItemUnlocked(skin.id))
        return ShowCoins();
    randomElementSkin = skin;
    idSkin = skin.id;
    nameSkin = skin.name;
    itemGenderType = skin.genderType;
    if (auto* image = imgReward.Get())
        image->Object().SetActive(false);
    if (txtCoinReward)
        txtCoinReward->SetActive(false);
    const bool girl = itemGenderType == ItemGenderType::GIRL;
    // The other gender's portrait is hidden, as an earlier opening may have left it shown.
    CharacterPortraits::SetShown(girl ? iconMen.Get() : iconGirl.Get(), false);
    CharacterPortraits::ShowSkin(girl ? iconGirl.Get() : iconMen.Get(), nameSkin);
}

void PopupCongratulationBonus::ShowCoins() {
    // Emptying both optionals is what makes this a coin reward: IsCoinReward tests them, and
    // Collect falls through to FlyCoins.
    randomElementSkin.reset();
    randomElementToilet.reset();
    if (txtCoinReward)
        txtCoinReward->SetActive(true);
    if (auto* image = imgReward.Get())
        image->Object().SetActive(false);
    CharacterPortraits::SetShown(iconMen.Get(), false);
    CharacterPortraits::SetShown(iconGirl.Get(), false);
}

void PopupCongratulationBonus::Collect() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && randomElementSkin) {
        GrantSkin(*data);
    } else if (data && randomElementToilet) {
        GrantToilet(*data);
    } else {
        FlyCoins();
    }
    OnBackPressed();
}

void PopupCongratulationBonus::GrantSkin(PlayerDataManager& data) const {
    data.SetSkinItemUnlocked(idSkin);
    // The slot holds the id less one, as text: skin id 5 is stored as "4".
    const std::string slotValue = std::to_string(idSkin - 1);
    if (itemGenderType == ItemGenderType::GIRL) {
        data.SetChooseItemPrefix(SkinOffer::kGirlSlot, slotValue);
        EventManager::EmitEvent(EventConstants::ACTIVE_SKIN_SHOP2);
        data.SetGirlSkin(nameSkin);
    } else {
        data.SetChooseItemPrefix(SkinOffer::kMenSlot, slotValue);
        EventManager::EmitEvent(EventConstants::ACTIVE_SKIN_SHOP1);
        data.SetMenSkin(nameSkin);
    }
}

// Works as GrantSkin does, with the toilet slots and events. The side is chosen by toiletGender_,
// which is kept apart from the skin's itemGenderType.
void PopupCongratulationBonus::GrantToilet(PlayerDataManager& data) const {
    data.SetToiletItemUnlocked(idToilet);
    const std::string slotValue = std::to_string(idToilet - 1);
    if (toiletGender_ == ItemGenderType::GIRL) {
        data.SetChooseItemPrefix(PopupChooseToilet::kGirlSlot, slotValue);
        data.SetGirlToilet(nameSkin);
        EventManager::EmitEvent(EventConstants::ACTIVE_TOILET_SKIN_SHOP2);
    } else {
        data.SetChooseItemPrefix(PopupChooseToilet::kMenSlot, slotValue);
        data.SetMenToilet(nameSkin);
        EventManager::EmitEvent(EventConstants::ACTIVE_TOILET_SKIN_SHOP1);
    }
}

// The coins are stored before they fly: the popup closes at once, and a
// quit while they are in the air must not lose them. The counter shows
// them when the first lands.
void PopupCongratulationBonus::FlyCoins() {
    _countAddCoin = 1.0f;
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->AddGold(kCoinReward);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(GameSound::CollectCoin1);
    // The landing callback may run after this popup is gone, so it goes through a Ref and does
    // nothing when that is empty.
    engine::Ref<PopupCongratulationBonus> self(this);
    // Fifteen coins fly for the whole 50. AddGold has already paid the sum above, so the flight
    // must not add it again.
    coinFlight_.FlyStoredPayout(CoinFlight::CanvasCenter(pileOfCoins.Get()), kCoinsPerFlight, kCoinReward,
                                [self] {
                                    if (self)
                                        self->_countAddCoin = 0.0f;
                                });
}

void PopupCongratulationBonus::BackGame() {
    OnBackPressed();
}

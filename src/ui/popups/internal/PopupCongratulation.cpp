/*
 * Shows the daily reward just claimed, pays its coins on opening and completes the claim when the
 * player collects. OnEnable copies the day's entry into members, which ShowReward, Payout and
 * later Collect use. The daily popup's doubling flag is shared state: it is read here and cleared
 * by Payout. The coins are added in OnEnable, so Collect only marks the day, moves to the next and
 * unlocks the item.
 */
#include "ui/popups/internal/PopupCongratulation.h"

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/DailyRewardSO.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/CharacterPortraits.h"
#include "ui/popups/PopupDailyReward.h"

void PopupCongratulation::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupCongratulation>("PopupCongratulation");
    fields.Field("iconMen", &PopupCongratulation::iconMen)
        .Field("iconGirl", &PopupCongratulation::iconGirl)
        .Field("imgReward", &PopupCongratulation::imgReward)
        .Field("idToilet", &PopupCongratulation::idToilet)
        .Field("imgRewardToilet", &PopupCongratulation::imgRewardToilet)
        .Field("txtCoinReward", &PopupCongratulation::txtCoinReward)
        .Field("txtCoin", &PopupCongratulation::txtCoin)
        .Field("pileOfCoins", &PopupCongratulation::pileOfCoins);
    CoinFlight::RegisterFields(fields, &PopupCongratulation::coinFlightSettings_);
}

// Only the registered instance sets up the coin flight, after the base class has settled which one
// that is.
void PopupCongratulation::Awake() {
    UIGameCtrl<PopupCongratulation>::Awake();
    if (Instance() == this)
        coinFlight_.SetUp(Object(), coinFlightSettings_);
}

void PopupCongratulation::OnUiCommand(std::string_view command) {
    if (command == "Collect") {
        Collect();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupCongratulation>::OnUiCommand(command);
    }
}

void PopupCongratulation::OnEnable() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    const Reward* today =
        data ? GameCatalogs::DailyReward().GetDailyReward(kTrack, data->ItemDailyRewardSubmit()) : nullptr;
    // Without player data or an entry for the day, nothing is shown or paid and the members keep
    // their earlier values.
    if (!today)
        return;
    itemGenderType = today->genderType;
    nameSkin = today->nameReward;
    idSkin = today->id;
    rewardType = today->rewardType;
    ShowReward();
    PopupDailyReward* daily = PopupDailyReward::Instance();
    // Read before Payout runs, because Payout clears the flag.
    const bool doubled = daily && daily->IsX2Claim();
    // A skin day pays coins only when doubled, so otherwise there is no gold, sound or flight.
    if (rewardType == RewardType::Skin && !doubled)
        return;
    // Stored as the coins start to fly, so a quit before they land keeps them.
    const int coins = Payout();
    data->AddGold(coins);
    // Stays at 1 while the coins are in the air; the callback below sets it back to 0.
    _countAddCoin = 1.0f;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(GameSound::CollectCoin1);
    // The flight may outlast the popup, so the callback checks this Ref before touching the
    // member.
    engine::Ref<PopupCongratulation> self(this);
    coinFlight_.FlyStoredPayout(CoinFlight::CanvasCenter(pileOfCoins.Get()), kCoinsPerFlight, coins, [self] {
        if (self)
            self->_countAddCoin = 0.0f;
    });
}

void PopupCongratulation::ShowReward() {
    const bool gift = rewardType == RewardType::Gift;
    if (txtCoinReward)
        txtCoinReward->SetActive(gift);
    if (auto* image = imgReward.Get()) {
        image->Object().SetActive(gift);
        if (gift)
            image->SetSprite(imgRewardToilet);
    }
    // A gift has no character to show, so both portraits are hidden and the skin part below is
    // skipped.
    if (gift) {
        if (auto* label = txtCoin.Get())
            label->SetText("+" + std::to_string(kDoubledGift));
        CharacterPortraits::SetShown(iconMen.Get(), false);
        CharacterPortraits::SetShown(iconGirl.Get(), false);
        return;
    }
    const bool girl = itemGenderType == ItemGenderType::GIRL;
    // The other character is hidden first, so only the one the skin belongs to remains.
    CharacterPortraits::SetShown(girl ? iconMen.Get() : iconGirl.Get(), false);
    CharacterPortraits::ShowSkin(girl ? iconGirl.Get() : iconMen.Get(), nameSkin);
}

// What today pays, clearing the daily popup's doubling once it is used.
int PopupCongratulation::Payout() {
    PopupDailyReward* daily = PopupDailyReward::Instance();
    const bool doubled = daily && daily->IsX2Claim();
    // The doubling is good for one payout: a second call would return the plain amount.
    if (doubled)
        daily->ClearX2Claim();
    // A skin day yields GOLD_DAILY_REWARD when doubled and 0 otherwise. A gift day yields
    // kDoubledGift or GOLD_GIFT_REWARD.
    if (rewardType == RewardType::Skin)
        return doubled ? Constants::GOLD_DAILY_REWARD : 0;
    return doubled ? kDoubledGift : Constants::GOLD_GIFT_REWARD;
}

void PopupCongratulation::Collect() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        // Kept in a local because the stored day is advanced below: collecting on day 3 marks 3 as
        // claimed and stores 4.
        const int day = data->ItemDailyRewardSubmit();
        data->SetRewardItemUnlocked(day);
        data->SetItemDailyRewardSubmit(day + 1);
        if (rewardType == RewardType::Gift) {
            // An item the player already has is not unlocked again; the day still counts as
            // claimed.
            if (!data->IsToiletItemUnlocked(idToilet))
                data->SetToiletItemUnlocked(idToilet);
        } else if (!data->IsSkinItemUnlocked(idSkin)) {
            data->SetSkinItemUnlocked(idSkin);
        }
    }
    // Runs even without player data, so the popup can still be closed.
    OnBackPressed();
}

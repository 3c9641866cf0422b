/*
 * Runs a shop tile from catalog entry to purchase and equipping, with everything that differs
 * between skins and toilets reached through the member pointers, prefixes and event names in
 * `kind_`. OnEnable reads the entry, seeds missing choices and rebuilds the marks; Start then
 * dresses the tile and binds the button and the advert callback. A click goes through UseItem,
 * which equips, buys or shows an advert depending on the lock overlay. Ownership and choices live
 * in PlayerDataManager, so the overlay and labels are only a view that has to be refreshed from
 * it.
 */
#include "shop/ItemBaseUI.h"

#include <charconv>
#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameAnalytics.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "data/ShopDataSO.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/ads/ShowRewardedController.h"
#include "services/sound/SoundManager.h"
#include "shop/PopupShop.h"

namespace {

constexpr ItemGenderType kGenders[] = {ItemGenderType::MEN, ItemGenderType::GIRL};
// The first tile enabled with no stored choice stores these (skin tiles, toilet tiles).
constexpr const char* kDefaultChoice[2][2] = {{"0", "1"}, {"2", "3"}};

// Index into the per-gender arrays here and in `kind_`: 1 for GIRL, 0 for any other value, so
// their entries must keep the order man, girl.
int Slot(ItemGenderType gender) {
    return gender == ItemGenderType::GIRL ? 1 : 0;
}

// A price is plain decimal digits; anything else cannot be paid.
bool ReadPrice(const std::string& text, int& price) {
    // The digit check comes first because from_chars would accept a leading minus. Digits too
    // large for an int, such as "99999999999", pass it but fail below with a range error.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ---------------------------------------------------------------- set-up

bool ItemBaseUI::ReadEntry() {
    // Only success is remembered, so a tile whose read failed tries again at its next enabling or
    // at Start.
    if (entryRead_)
        return true;
    ShopDataSO& catalog = GameCatalogs::Shop();
    // A list the catalog doesn't have stays empty, and the range check below then rejects every
    // index.
    if (const auto* toilets = catalog.GetDataShop(EquipmentType::TOILET))
        _listToilet = *toilets;
    if (const auto* skins = catalog.GetDataShop(EquipmentType::SKIN))
        _listSkin = *skins;
    const std::vector<ShopData>& list = kind_.equipment == EquipmentType::TOILET ? _listToilet : _listSkin;
    // The negative test must precede the cast, which would turn -1 into a huge unsigned index.
    if (idItem < 0 || static_cast<size_t>(idItem) >= list.size()) {
        engine::Log::Error("Shop tile '" + Object().Name() + "': no catalog entry at " +
                           std::to_string(idItem));
        return false;
    }
    entry_ = list[static_cast<size_t>(idItem)];
    nameItem = entry_.name;
    genderType = entry_.genderType;
    unlockItem = entry_.unlockSkinType;
    ReadOwnershipId(entry_);
    entryRead_ = true;
    return true;
}

void ItemBaseUI::OnEnable() {
    ReadEntry();
    PlayerDataManager* data = PlayerDataManager::Instance();
    PopupShop* shop = PopupShop::Instance();
    if (!data)
        return;
    // Both genders are handled whatever the tile's own gender, since a first-run default has to
    // exist for each before the marks are rebuilt below.
    for (ItemGenderType gender : kGenders) {
        Listen(gender, true);
        const std::string_view prefix = kind_.prefix[Slot(gender)];
        if (!data->GetChooseItemPrefix(prefix).empty())
            continue;
        // The bool picks the row and the gender the column: a toilet tile seeding the girl's
        // choice stores "3". The value is a list index as text, not this tile's own `idItem`.
        data->SetChooseItemPrefix(prefix,
                                  kDefaultChoice[kind_.equipment == EquipmentType::TOILET][Slot(gender)]);
        if (shop)
            shop->MarkOf(kind_.equipment, gender).Hold(*this);
    }
    // Checked at every enabling because the item may have been given while the shop was closed.
    if (entryRead_ && IsOwnedInStore())
        SetLocked(false);
    for (ItemGenderType gender : kGenders) RebuildMark(gender);
}

void ItemBaseUI::Start() {
    if (started_ || !ReadEntry())
        return;
    started_ = true;
    if (txtUnlock)
        txtUnlock->SetText(entry_.numberUnlockCoin);
    // The price label is set before this point and the lock icon after it, so that an advert tile
    // can replace the price with the free label.
    ShowPicture(entry_);
    ShowLockIcon();
    // ShowLockIcon locks coin and advert tiles without asking who owns them, so the overlay lifted
    // in OnEnable must be lifted again here.
    if (IsOwnedInStore())
        SetLocked(false);
    Object().GetTransform().SetLocalScale({1.0f, 1.0f});
    // The advert callback can be called after the tile is gone, so it holds a Ref and tests it
    // instead of capturing `this`.
    engine::Ref<ItemBaseUI> self(this);
    if (engine::Button* button = btnUse.Get())
        button->CallOnClick(*this, &ItemBaseUI::UseItem);
    if (ShowRewardedController* ad = Rewarded()) {
        ad->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnRewardClosed(rewarded);
        });
    }
}

void ItemBaseUI::OnDestroy() {
    // Events already heard were dropped then, and Listen ignores them; the rest must go now, as
    // their callbacks point at this tile.
    for (ItemGenderType gender : kGenders) Listen(gender, false);
    if (engine::Button* button = btnUse.Get())
        button->OnClick().UnsubscribeAll(this);
}

// Other unlock types leave the overlay as the template set it.
void ItemBaseUI::ShowLockIcon() {
    if (unlockItem == UnlockSkinType::REWARD) {
        if (iconUnlock)
            iconUnlock->SetSprite(ads);
        // An advert costs no coins: the label says so rather than "0".
        if (txtUnlock)
            txtUnlock->SetText(kFree);
        SetLocked(true);
    } else if (unlockItem == UnlockSkinType::COIN) {
        if (iconUnlock)
            iconUnlock->SetSprite(coin);
        SetLocked(true);
    }
}

// ---------------------------------------------------------------- state

bool ItemBaseUI::IsLocked() const {
    // A tile with no overlay counts as unlocked, so its button equips.
    return _unlock && _unlock->ActiveSelf();
}

void ItemBaseUI::SetLocked(bool locked) {
    if (_unlock)
        _unlock->SetActive(locked);
}

bool ItemBaseUI::IsOwnedInStore() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && (data->*kind_.isOwned)(OwnershipId());
}

bool ItemBaseUI::IsChosen(ItemGenderType gender) const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // The stored choice is the tile's place in its list, not its ownership id: the tile with
    // `idItem` 2 is chosen when the text is "2".
    return data && data->GetChooseItemPrefix(kind_.prefix[Slot(gender)]) == std::to_string(idItem);
}

void ItemBaseUI::ShowInUse() {
    if (txtBtn)
        txtBtn->SetText(kInUse);
    if (layerItem)
        layerItem->SetSprite(layerItemUsed);
    if (engine::UiImage* face = btnUse ? btnUse->Object().GetComponent<engine::UiImage>() : nullptr) {
        face->SetSprite(imgUsed);
    }
}

void ItemBaseUI::ShowChoosable() {
    if (txtBtn)
        txtBtn->SetText(kChoose);
    if (layerItem)
        layerItem->SetSprite(layerItemUse);
    if (engine::UiImage* face = btnUse ? btnUse->Object().GetComponent<engine::UiImage>() : nullptr) {
        face->SetSprite(imgUse);
    }
}

void ItemBaseUI::TakeMark(ItemGenderType gender) {
    if (PopupShop* shop = PopupShop::Instance())
        shop->MarkOf(kind_.equipment, gender).Hold(*this);
}

// The marks are rebuilt from the stored choices: the chosen tile shows in
// use and takes the mark; a tile of that gender still showing in use from an
// earlier choice goes back to "choose".
void ItemBaseUI::RebuildMark(ItemGenderType gender) {
    if (IsChosen(gender)) {
        ShowInUse();
        TakeMark(gender);
    } else if (entryRead_ && genderType == gender && txtBtn && txtBtn->Text() == kInUse) {
        ShowChoosable();
    }
}

// ---------------------------------------------------------------- the button

void ItemBaseUI::UseItem() {
    // The overlay decides, not the store. A locked tile whose type is neither coin nor advert
    // ignores the click.
    if (!IsLocked()) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundButton();
        UsingItem(genderType);
    } else if (unlockItem == UnlockSkinType::COIN) {
        BuyWithCoins();
    } else if (unlockItem == UnlockSkinType::REWARD) {
        if (ShowRewardedController* ad = Rewarded())
            ad->Show();
    }
}

void ItemBaseUI::UsingItem(ItemGenderType gender) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    // The old mark is cleared before this tile takes its in-use look, so that clearing cannot undo
    // that look when the tile was already the holder.
    if (PopupShop* shop = PopupShop::Instance())
        shop->MarkOf(kind_.equipment, gender).Clear();
    ShowInUse();
    (data->*kind_.setEquipped[Slot(gender)])(nameItem);
    // Two records are kept: the equipped item by name above, and the choice by list index here,
    // which IsChosen compares.
    data->SetChooseItemPrefix(kind_.prefix[Slot(gender)], std::to_string(idItem));
    TakeMark(gender);
}

void ItemBaseUI::BuyWithCoins() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    // The label's text is the price charged; the catalog's is used only when the tile has no
    // label. Text that isn't all digits stops the sale before anything changes.
    const std::string text = txtUnlock ? txtUnlock->Text() : entry_.numberUnlockCoin;
    int price = 0;
    if (!ReadPrice(text, price)) {
        engine::Log::Error("Shop item " + std::to_string(OwnershipId()) + " '" + nameItem + "': price \"" +
                           text + "\" is not a whole number of coins; not sold");
        return;
    }
    const int balance = data->Gold();
    // A balance equal to the price is enough: 100 coins buy an item costing 100.
    if (balance < 0 || balance < price)
        return;
    (data->*kind_.setUnlocks)((data->*kind_.unlocks)() + 1);
    GameAnalytics::LogSpendVirtualCurrency(kind_.category, "skin_" + nameItem);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundBuy();
    data->DeductGold(price);
    SetLocked(false);
    (data->*kind_.setOwned)(OwnershipId());
    const std::string id = std::to_string(OwnershipId());
    // Each new item gets its own record, keyed by the prefix plus the id, with the id as value.
    data->SetCurStorageNewSkinPrefix(std::string(kind_.newRecordPrefix) + id, id);
    // Sent last, after the deduction, so listeners that read the balance see the new one.
    EventManager::EmitEvent(EventConstants::UPDATE_TXTCOIN);
}

// The advert counterpart of BuyWithCoins: it counts the unlock and stores ownership, but touches
// no coins and doesn't equip the item.
void ItemBaseUI::OpenReward() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    SetLocked(false);
    (data->*kind_.setUnlocks)((data->*kind_.unlocks)() + 1);
    (data->*kind_.setOwned)(OwnershipId());
}

// ---------------------------------------------------------------- choices made elsewhere

// Whatever order the tiles hear it in, the tile that held the mark and is no
// longer the choice goes back to "choose", and the chosen tile takes it.
void ItemBaseUI::OnChosenElsewhere(ItemGenderType gender) {
    // The offers give the item as they choose it.
    if (entryRead_ && IsOwnedInStore())
        SetLocked(false);
    // The stale holder is released before the chosen tile takes the mark, and every listening tile
    // does this, so the first to hear the event already clears the old look.
    if (PopupShop* shop = PopupShop::Instance())
        shop->MarkOf(kind_.equipment, gender).ReleaseUnlessChosen();
    if (IsChosen(gender)) {
        ShowInUse();
        TakeMark(gender);
    }
    // Each event is heard once per subscription; the next OnEnable subscribes again.
    Listen(gender, false);
}

void ItemBaseUI::Listen(ItemGenderType gender, bool on) {
    bool& listening = listening_[Slot(gender)];
    // The flag keeps repeated enabling from subscribing twice and makes a second removal harmless.
    if (listening == on)
        return;
    listening = on;
    // Each gender has its own method because the handler must know whose choice changed. Adding
    // and removing build the callback from the same object and method, so both name the same
    // subscription.
    EventCallback callback = gender == ItemGenderType::MEN
                                 ? EventCallback(this, &ItemBaseUI::OnChosenElsewhereMen)
                                 : EventCallback(this, &ItemBaseUI::OnChosenElsewhereGirl);
    if (on) {
        EventManager::StartListening(kind_.event[Slot(gender)], callback);
    } else {
        EventManager::StopListening(kind_.event[Slot(gender)], callback);
    }
}

/*
 * Lets the player choose a star, lights the row up to it and, on submitting, records that a rating
 * was given. Awake binds a click handler to the stars' buttons and OnDestroy removes it, both
 * walking the children of the same holder. A click turns the star's name into an index, which sets
 * both the lit row and whether SubmitGame opens the store page.
 */
#include "ui/popups/StarsPopup.h"

#include <charconv>

#include "data/PlayerDataManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/popups/LinkOpener.h"
#include "uiframework/UIManager.h"

void StarsPopup::Register(engine::ComponentRegistry& registry) {
    registry.Register<StarsPopup>("StarsPopup")
        .Field("starsHolder", &StarsPopup::starsHolder)
        .Field("send", &StarsPopup::send)
        .Field("storeUrl", &StarsPopup::storeUrl);
}

// Yields a number only if everything after the first underscore is digits that fit an int:
// "Star_3" gives 3, while "Star", "Star_" and "Star_3b" give nullopt. "Big_Star_2" fails too,
// because the text after its first underscore is "Star_2".
std::optional<int> StarsPopup::StarIndex(std::string_view name) {
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = name.substr(underscore + 1);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return index;
}

void StarsPopup::Awake() {
    UIGameCtrl<StarsPopup>::Awake();
    // A second copy of the popup stops here, so only the registered instance binds the stars.
    if (Instance() != this)
        return;
    // Submitting stays blocked until StarClicked has accepted a star.
    if (auto* submit = send.Get())
        submit->SetInteractable(false);
    BindStars();
}

void StarsPopup::BindStars() {
    engine::GameObject* holder = starsHolder.Get();
    if (!holder) {
        engine::Log::Error("StarsPopup on '" + Object().Name() +
                           "': starsHolder is not set; no star can be chosen");
        return;
    }
    engine::Ref<StarsPopup> self(this);
    for (engine::GameObject* star : holder->Children()) {
        // The handler holds Refs to the popup and the star and tests both when it runs, rather
        // than relying on raw pointers from the time of binding.
        engine::Ref<engine::GameObject> starRef(star);
        if (auto* button = star->GetComponent<engine::Button>()) {
            // Passing this as the owner is what lets OnDestroy remove these handlers with
            // UnsubscribeAll(this). Children without a Button are skipped.
            button->OnClick().Subscribe(
                [self, starRef] {
                    if (self && starRef)
                        self->StarClicked(*starRef.Get());
                },
                this);
        }
    }
}

void StarsPopup::OnDestroy() {
    if (engine::GameObject* holder = starsHolder.Get()) {
        for (engine::GameObject* star : holder->Children()) {
            if (auto* button = star->GetComponent<engine::Button>())
                button->OnClick().UnsubscribeAll(this);
        }
    }
    UIGameCtrl<StarsPopup>::OnDestroy();
}

void StarsPopup::OnUiCommand(std::string_view command) {
    if (command == "SubmitGame") {
        SubmitGame();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<StarsPopup>::OnUiCommand(command);
    }
}

// Passing -1 is below the first position, so each opening starts with no star lit.
void StarsPopup::OnEnable() {
    if (Instance() == this)
        ShowFilled(-1);
}

// Counts the holder's children in order and does not look at their names, so the children must
// stand in index order for the lit row to match the click. With 2, positions 0, 1 and 2 are lit
// and the rest go dark.
void StarsPopup::ShowFilled(int upToPosition) {
    engine::GameObject* holder = starsHolder.Get();
    if (!holder)
        return;
    int position = 0;
    for (engine::GameObject* star : holder->Children()) {
        if (!star->Children().empty())
            star->Children().front()->SetActive(position <= upToPosition);
        ++position;
    }
}

void StarsPopup::StarClicked(engine::GameObject& star) {
    const std::optional<int> index = StarIndex(star.Name());
    if (!index) {
        engine::Log::Error(
            "StarsPopup: the star '" + star.Name() +
            "' has no index after an underscore (\"Star_0\".. \"Star_4\"); the click is ignored");
        return;
    }
    // Set anew on each accepted click, so the last choice decides: star 4 followed by star 2
    // leaves it false.
    openUrl = *index == kTopStar;
    ShowFilled(*index);
    if (auto* submit = send.Get())
        submit->SetInteractable(true);
}

void StarsPopup::SubmitGame() {
    // The stored value is 1 whichever star was chosen; the number of stars is not kept.
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetSubmitRate(1);
    if (openUrl)
        LinkOpener::Open(storeUrl, "store page");
    OnBackPressed();
}

// Closes without recording a rating.
void StarsPopup::BackGame() {
    if (UIManager* ui = UIManager::Instance())
        ui->ClosePopupNoInternet(Instance());
}

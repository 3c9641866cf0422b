/*
 * Runs one page of the toilet collection, where a click builds a numbered piece. Start copies the
 * catalog's pieces, restores those already unlocked and then subscribes the buttons; ClickBtn
 * takes the piece from the button's name, shows its picture and stores the unlock. Pieces count
 * from 1 while the picture and catalog lists count from 0. Whether the toilet is whole is not
 * stored: ShowCaption works it out from the active pictures.
 */
#include "shop/ToiletBuild.h"

#include <string>

#include "data/BuildToiletDataSO.h"
#include "data/GameCatalogs.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace {

// The piece number a button's name ends with; 0 when it ends with no digit 1–9.
int PieceOf(const engine::Button& button) {
    const std::string& name = button.Object().Name();
    // Only the last character counts: a name ending in "3" gives 3, but one ending in "12" gives
    // 2, so a page can tell at most nine pieces apart.
    const char last = name.empty() ? '\0' : name.back();
    return last >= '1' && last <= '9' ? last - '0' : 0;
}

}  // namespace

void ToiletBuild::Register(engine::ComponentRegistry& registry) {
    registry.Register<ToiletBuild>("ToiletBuild")
        .Field("_listBtn", &ToiletBuild::_listBtn)
        .Field("_listImage", &ToiletBuild::_listImage)
        .Field("_indexData", &ToiletBuild::_indexData)
        .Field("_hint", &ToiletBuild::_hint)
        .Field("_done", &ToiletBuild::_done);
}

void ToiletBuild::Start() {
    // Without a catalog entry nothing is restored, but the caption and the clicks are still set
    // up.
    if (const std::vector<Build>* builds = GameCatalogs::BuildToilet().GetBuild(_indexData)) {
        _builds = *builds;
        ShowBuiltPieces();
    }
    ShowCaption();
    Object().GetTransform().SetLocalScale({1.0f, 1.0f});
    engine::Ref<ToiletBuild> self(this);
    for (const engine::Ref<engine::Button>& ref : _listBtn) {
        engine::Button* button = ref.Get();
        if (!button)
            continue;
        engine::Ref<engine::Button> target(button);
        button->OnClick().Subscribe(
            [self, target] {
                if (self && target)
                    self->ClickBtn(*target.Get());
            },
            this);
    }
}

// The handlers were subscribed with this page as their owner, so the same key takes them off
// again.
void ToiletBuild::OnDestroy() {
    for (const engine::Ref<engine::Button>& ref : _listBtn) {
        if (engine::Button* button = ref.Get())
            button->OnClick().UnsubscribeAll(this);
    }
}

// A piece built before the page was set up shows its picture, and its
// button goes, so it cannot be built over again.
void ToiletBuild::ShowBuiltPieces() {
    for (size_t i = 0; i < _listImage.size(); ++i) {
        engine::UiImage* image = _listImage[i].Get();
        if (!image)
            continue;
        if (i < _builds.size()) {
            image->SetSprite(_builds[i].sprite);
        } else {
            engine::Log::Error("Toilet build " + std::to_string(_indexData) + " has no piece " +
                               std::to_string(i + 1) + " in the catalog for '" + image->Object().Name() +
                               "'");
        }
        // Index 2 asks for piece 3. The answer is 0 for a piece not built, and otherwise is itself
        // used as the piece number.
        const int built = BuildToiletDataSO::IsUnlocked(static_cast<int>(i) + 1, _indexData);
        if (built == 0)
            continue;
        ShowPicture(built);
        HideButton(built);
    }
}

void ToiletBuild::ClickBtn(engine::Button& button) {
    const int piece = PieceOf(button);
    if (piece == 0) {
        engine::Log::Error("Build button '" + button.Object().Name() + "' of toilet " +
                           std::to_string(_indexData) + " does not end with a piece number");
        // Leaves before anything changes, so a misnamed button stays visible and no unlock is
        // stored.
        return;
    }
    _index = static_cast<char>('0' + piece);
    button.Object().SetActive(false);
    ShowPicture(piece);
    BuildToiletDataSO::Unlock(piece, _indexData, piece);
    // Must follow ShowPicture: worked out earlier, the last piece would still count as missing and
    // the hint would stay.
    ShowCaption();
}

void ToiletBuild::ShowCaption() {
    // A page with no pictures is not whole; starting from true would call it done. A null picture
    // counts as missing too.
    bool whole = !_listImage.empty();
    for (const engine::Ref<engine::UiImage>& image : _listImage) {
        whole = whole && image && image->Object().ActiveSelf();
    }
    if (_hint)
        _hint->SetActive(!whole);
    if (_done)
        _done->SetActive(whole);
}

void ToiletBuild::ShowPicture(int piece) {
    const size_t at = static_cast<size_t>(piece - 1);
    // Piece 0 would wrap to a huge index, so the range is tested before the list is read.
    engine::UiImage* image = piece >= 1 && at < _listImage.size() ? _listImage[at].Get() : nullptr;
    if (!image) {
        engine::Log::Error("Toilet build " + std::to_string(_indexData) + " has no picture for piece " +
                           std::to_string(piece));
        return;
    }
    image->Object().SetActive(true);
}

void ToiletBuild::HideButton(int piece) {
    if (engine::Button* button = ButtonOf(piece))
        button->Object().SetActive(false);
}

// The first button with the number wins; null means none has it, and HideButton then does nothing.
engine::Button* ToiletBuild::ButtonOf(int piece) const {
    for (const engine::Ref<engine::Button>& ref : _listBtn) {
        if (ref && PieceOf(*ref.Get()) == piece)
            return ref.Get();
    }
    return nullptr;
}

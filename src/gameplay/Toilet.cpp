#include "gameplay/Toilet.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "gameplay/WorldView.h"

void Toilet::Register(engine::ComponentRegistry& registry) {
    registry.Register<Toilet>("Toilet")
        .Field("_genderType", &Toilet::_genderType)
        .Field("_spriteRenderer", &Toilet::_spriteRenderer)
        .Field("isConnected", &Toilet::isConnected)
        .Field("point", &Toilet::point);
}

void Toilet::Awake() {
    EventManager::StartListening(EventConstants::CHANGE_TOILET_SKIN,
                                 EventCallback(this, &Toilet::InitToiletSkin));
    listening_ = true;
    InitToiletSkin();
}

// Listening starts only at the first activation, so a toilet switched off
// and on again no longer follows skin changes.
void Toilet::OnDisable() {
    isConnected = false;
    if (listening_) {
        EventManager::StopListening(EventConstants::CHANGE_TOILET_SKIN,
                                    EventCallback(this, &Toilet::InitToiletSkin));
        listening_ = false;
    }
}

void Toilet::OnDestroy() {
    OnDisable();
}

// The stored choice is read on every call; without a player record nothing
// is chosen and the template's look stays.
void Toilet::InitToiletSkin() {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    if (_genderType == GenderType::MEN) {
        ApplySkin(data->MenToilet(), DEFAULT_MEN_SKIN);
    } else if (_genderType == GenderType::GIRL) {
        ApplySkin(data->GirlToilet(), DEFAULT_GIRL_SKIN);
    }
}

void Toilet::ApplySkin(const std::string& skin, const char* templateSkin) {
    if (skin.empty()) {
        return;
    }
    GetTransform().SetLocalScale({SKIN_SCALE, SKIN_SCALE});
    if (skin == templateSkin) {
        return;
    }
    if (!_spriteRenderer) {
        engine::Log::Error("Toilet " + Object().Name() + ": _spriteRenderer is not set, skin \"" + skin +
                           "\" not shown");
        return;
    }
    _spriteRenderer->SetSprite(AtlasSprite(skin));
}

// Without an atlas at hand the renderer resolves the name itself when it draws.
std::string Toilet::AtlasSprite(const std::string& skin) const {
    const WorldView* view = GetWorld().GetSystem<WorldView>();
    if (!view || view->Atlas().Contains(skin)) {
        return skin;
    }
    engine::Log::Warning("Toilet " + Object().Name() + ": the sprite atlas has no toilet skin \"" + skin +
                         "\", it shows nothing");
    return {};
}

#pragma once

#include <string>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A toilet that lines are drawn to. A line completes on it only while it is
// free and of the line's gender (an OTHER toilet takes either). It wears the
// toilet skin the player chose in the shop, looked up by name in the sprite
// atlas; a name the atlas lacks shows nothing.
class Toilet : public engine::Component {
public:
    // The skins the toilet templates show already, so choosing them only rescales.
    static constexpr const char* DEFAULT_MEN_SKIN = "Toilet3";
    static constexpr const char* DEFAULT_GIRL_SKIN = "Toilet4";
    static constexpr float SKIN_SCALE = 0.3f;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitToiletSkin();

    GenderType GetGenderType() const { return _genderType; }
    // Whether a line of `gender` may end here, free or not.
    bool Accepts(GenderType gender) const {
        return _genderType == gender || _genderType == GenderType::OTHER;
    }

    bool isConnected = false;  // a completed line ends here

private:
    void ApplySkin(const std::string& skin, const char* templateSkin);
    std::string AtlasSprite(const std::string& skin) const;

    GenderType _genderType = GenderType::MEN;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::GameObject> point;
    bool listening_ = false;
};

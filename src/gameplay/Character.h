#pragma once

#include <string>

#include "gameplay/Base.h"

// A playable character: a press starts its line (unless it already has one
// it walks or waits to walk), drag and release go to its drawing controller,
// and it wears the skin the player chose, also when the choice changes
// while a level runs.
class Character : public Base {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    void InitSkin();  // "CHANGE_SKIN_CHARACTER"
    void CombineSkin();
    void CombineSkinGirl();

    bool isConnected = false;  // the current line has reached its toilet

private:
    void InitGirlSkin();
    void InitMenSkin();
    void UseAnimator(const std::string& key);
    void UseSkeleton(const std::string& key);
    void WearSkin(const std::string& skin);
    void JoinBasicSkinWith(const char* hat);
};

#pragma once

#include <string_view>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Ease.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class RectTransform;
}  // namespace engine

// The toilet-build collection (template 3): a horizontal strip of pages,
// one ToiletBuild each, moved a page at a time by Next and Previous.
// The strip's authored place is the one Next and Previous step from; when
// the popup first shows, the strip is put at kFirstShowX at once.
//
// Button commands: "Next", "Previous", "BackGame".
class PopupToiletBuild : public UIGameCtrl<PopupToiletBuild> {
public:
    static constexpr float kFirstShowX = 2920.0f;  // canvas pixels

    static void Register(engine::ComponentRegistry& registry);

    void Next();
    void Previous();
    void BackGame();

    int CurPage() const { return _curPage; }
    int MaxPage() const { return maxPage; }
    engine::Vec2 TargetPos() const { return _targetPos; }
    engine::RectTransform* PageBuild() const { return pageBuild.Get(); }

    void Awake() override;
    void Start() override;
    void OnUiCommand(std::string_view command) override;

private:
    void MovePage();

    engine::Ref<engine::RectTransform> pageBuild;
    int maxPage = 1;
    int _curPage = 1;
    engine::Vec2 _targetPos{};
    float tweenTime = 0.4f;
    engine::EaseType tweenType = engine::EaseType::OutCubic;
    engine::Vec2 pageStep{-1080.0f, 0.0f};
};

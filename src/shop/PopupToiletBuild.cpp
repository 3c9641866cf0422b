/*
 * Pages a strip sideways by tweening it to a target position. Next and Previous change the page
 * number and the target together and MovePage carries the strip there, so the two must stay in
 * step. The target starts from the strip's authored place.
 */
#include "shop/PopupToiletBuild.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

void PopupToiletBuild::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupToiletBuild>("PopupToiletBuild")
        .Field("pageBuild", &PopupToiletBuild::pageBuild)
        .Field("maxPage", &PopupToiletBuild::maxPage)
        .Field("tweenTime", &PopupToiletBuild::tweenTime)
        .Field("tweenType", &PopupToiletBuild::tweenType)
        .Field("pageStep", &PopupToiletBuild::pageStep);
}

void PopupToiletBuild::Awake() {
    UIGameCtrl<PopupToiletBuild>::Awake();
    _curPage = 1;
    // Read in Awake because Start moves the strip to kFirstShowX; taken later, paging would step
    // from there.
    if (engine::RectTransform* strip = pageBuild.Get())
        _targetPos = strip->AnchoredPosition();
}

void PopupToiletBuild::Start() {
    if (engine::RectTransform* strip = pageBuild.Get())
        strip->SetAnchoredPosition({kFirstShowX, 0.0f});
}

void PopupToiletBuild::OnUiCommand(std::string_view command) {
    if (command == "Next") {
        Next();
    } else if (command == "Previous") {
        Previous();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupToiletBuild>::OnUiCommand(command);
    }
}

void PopupToiletBuild::Next() {
    if (_curPage >= maxPage)
        return;
    _curPage += 1;
    // Steps from the target, not from the strip's place in mid-tween, so quick taps still land on
    // whole pages. With the default step of -1080, page 3 lies 2160 left of page 1.
    _targetPos = _targetPos + pageStep;
    MovePage();
}

void PopupToiletBuild::Previous() {
    if (_curPage <= 1)
        return;
    _curPage -= 1;
    _targetPos = _targetPos - pageStep;
    MovePage();
}

void PopupToiletBuild::BackGame() {
    OnBackPressed();
}

void PopupToiletBuild::MovePage() {
    engine::RectTransform* strip = pageBuild.Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!strip)
        return;
    if (!tweens) {
        strip->SetAnchoredPosition(_targetPos);
        return;
    }
    tweens->KillTarget(strip);
    engine::UiTween::AnchorPosTo(*tweens, *strip, _targetPos, tweenTime).SetEase(tweenType);
}

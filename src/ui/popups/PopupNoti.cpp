/*
 * Shows a line of text for a short time and hides it again, with one shared instance kept in
 * s_instance. Show sets the text and activates the object, and Update counts curClose down until
 * it hides it.
 */
#include "ui/popups/PopupNoti.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiText.h"

void PopupNoti::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupNoti>("PopupNoti")
        .Field("txt", &PopupNoti::txt)
        .Field("curClose", &PopupNoti::curClose);
}

PopupNoti* PopupNoti::S_instance() {
    if (!s_instance) {
        if (engine::World* world = engine::World::Current())
            s_instance.Reset(world->FindObjectOfType<PopupNoti>(true));
    }
    return s_instance.Get();
}

void PopupNoti::Awake() {
    if (!s_instance)
        s_instance.Reset(this);
}

void PopupNoti::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the first notice.
    if (s_instance.Get() == this)
        s_instance.Reset();
}

void PopupNoti::Show(const std::string& text) {
    if (auto* label = txt.Get())
        label->SetText(text);
    Object().SetActive(true);
}

void PopupNoti::Update() {
    const float elapsed = GetWorld().Time().DeltaTime();
    curClose -= elapsed;
    if (curClose <= 0.0f) {
        Object().SetActive(false);
        // Refilled while hiding, so the next showing starts with the full 2 seconds.
        curClose = kCloseSeconds;
        return;
    }
    curClose -= elapsed;
}

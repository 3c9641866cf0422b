/*
 * Subscribes to the button on its own object in Awake and unsubscribes in OnDestroy; in between, a
 * click plays the sound manager's button sound. The manager is looked up at each click, so it may
 * appear later than this component or be absent.
 */
#include "services/sound/ButtonClickSound.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "services/sound/SoundManager.h"

void ButtonClickSound::Register(engine::ComponentRegistry& registry) {
    registry.Register<ButtonClickSound>("ButtonClickSound");
}

void ButtonClickSound::Awake() {
    btn.Reset(Object().GetComponent<engine::Button>());
    if (engine::Button* button = btn.Get()) {
        subscription_ = button->OnClick().Subscribe(
            [] {
                if (SoundManager* sound = SoundManager::Instance())
                    sound->PlaySoundButton();
            },
            this);
    }
}

void ButtonClickSound::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->OnClick().Unsubscribe(subscription_);
}

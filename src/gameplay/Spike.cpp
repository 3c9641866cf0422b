/*
 * A repeating timer swaps two sprites and switches the attack part along with them.
 */
#include "gameplay/Spike.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

void Spike::Register(engine::ComponentRegistry& registry) {
    registry.Register<Spike>("Spike")
        .Field("spriteRenderer", &Spike::spriteRenderer)
        .Field("imgSpike1", &Spike::imgSpike1)
        .Field("imgSpike2", &Spike::imgSpike2)
        .Field("pointAttack", &Spike::pointAttack);
}

void Spike::Awake() {
    if (!spriteRenderer) {
        engine::Log::Error("Spike " + Object().Name() + ": spriteRenderer is not set, the spikes never move");
        return;
    }
    // The first toggle has no delay, so spikes authored with imgSpike1 come out at once.
    InvokeRepeating([this] { SpikeAttack(); }, 0.0f, TOGGLE_INTERVAL);
}

void Spike::SpikeAttack() {
    // The sprite shown is the only state: imgSpike1 means the spikes are in, and any other sprite
    // sends them back in.
    bool comingOut = spriteRenderer->Sprite() == imgSpike1;
    spriteRenderer->SetSprite(comingOut ? imgSpike2 : imgSpike1);
    if (pointAttack) {
        pointAttack->SetActive(comingOut);
    }
}

/*
 * Turns a spawn number into a catalog entry, loads that entry through the addressable store on
 * first request and places instances of it in the world. Three maps keyed by the entry, not by the
 * spawn number, hold the load handle, the positions waiting for the load and the live instances.
 * Spawn starts a load, queues a position or instantiates at once; OnLoaded drains the queue.
 * CreateInstance hooks a NotifyOnDestroy to the object, whose callback reaches Remove and, with
 * the last instance, Forget, after which the next Spawn of that entry loads again.
 */
#include "services/spawn/AssetSpawner.h"

#include <algorithm>
#include <memory>

#include "engine/assets/AddressableStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "services/devices/GameServices.h"
#include "services/spawn/NotifyOnDestroy.h"

void AssetSpawner::Awake() {
    if (s_instance && s_instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    s_instance = this;
    GetWorld().DontDestroyOnLoad(Object());
}

void AssetSpawner::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the test keeps it from clearing the
    // registered instance.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    // Instances still alive keep their objects; the assets go with the store.
    if (engine::AddressableStore* store = Store()) {
        for (const auto& [reference, handle] : _asyncOperationHandles) {
            if (store->IsValid(handle)) {
                store->Release(handle);
            }
        }
    }
    _asyncOperationHandles.clear();
}

engine::AddressableStore* AssetSpawner::Store() const {
    return store_ ? store_ : GameServices::Addressables();
}

// With _particleReferences {4, 7} the count is 2, so Spawn(1) places entry 7 and Spawn(2) is
// dropped; with the list empty, Spawn(2) means entry 2, provided the store counts at least 3.
int AssetSpawner::ReferenceCount() const {
    if (!_particleReferences.empty()) {
        return static_cast<int>(_particleReferences.size());
    }
    const engine::AddressableStore* store = Store();
    return store ? store->Count() : 0;
}

int AssetSpawner::ReferenceAt(int index) const {
    return _particleReferences.empty() ? index : _particleReferences[static_cast<std::size_t>(index)];
}

void AssetSpawner::Spawn(int index, const engine::Transform& transform) {
    Spawn(index, transform.Position());
}

void AssetSpawner::Spawn(int index, engine::Vec2 position) {
    // ReferenceAt does no bounds check, so this test must come first. An empty list without a
    // store counts 0 and returns here without a log; the missing-store error below needs a filled
    // list.
    if (index < 0 || index >= ReferenceCount()) {
        return;
    }
    engine::AddressableStore* store = Store();
    if (!store) {
        engine::Log::Error("Asset spawner: no addressable store was set; nothing is placed");
        return;
    }
    const int reference = ReferenceAt(index);
    if (!store->IsValidKey(reference)) {
        engine::Log::Error("Invalid Key " + store->KeyOf(reference));
        return;
    }
    // A handle in the map means the load was already started: if it is done the object is placed
    // now, otherwise the position waits for OnLoaded. The request that began the load is not
    // queued; its position travels in the callback and is placed before the queued ones.
    if (auto it = _asyncOperationHandles.find(reference); it != _asyncOperationHandles.end()) {
        if (store->IsDone(it->second)) {
            CreateInstance(reference, position);
        } else {
            _queuedSpawnRequests[reference].push_back(position);
        }
        return;
    }
    std::weak_ptr<engine::LifeToken> alive = LifeTokenOf();
    _asyncOperationHandles[reference] = store->LoadAsync(
        reference, [this, alive, reference, position](engine::AddressableHandle, bool loaded) {
            if (!alive.expired()) {
                OnLoaded(reference, position, loaded);
            }
        });
}

void AssetSpawner::OnLoaded(int assetReference, engine::Vec2 position, bool loaded) {
    if (!loaded) {
        engine::Log::Error("Asset spawner: " + Store()->KeyOf(assetReference) +
                           " did not load; nothing is placed");
        // Dropping the waiting positions together with the handle lets a later Spawn start a fresh
        // load instead of meeting the failed one.
        _queuedSpawnRequests.erase(assetReference);
        Forget(assetReference);
        return;
    }
    CreateInstance(assetReference, position);
    auto& queue = _queuedSpawnRequests[assetReference];
    while (!queue.empty()) {
        const engine::Vec2 queued = queue.front();
        queue.pop_front();
        CreateInstance(assetReference, queued);
    }
    _queuedSpawnRequests.erase(assetReference);
}

void AssetSpawner::CreateInstance(int assetReference, engine::Vec2 position) {
    engine::GameObject* instance =
        Store()->Instantiate(_asyncOperationHandles[assetReference], GetWorld(), position);
    if (!instance) {
        return;
    }
    _spawnedParticleSystems[assetReference].push_back(instance);
    auto& notify = instance->AddComponent<NotifyOnDestroy>();
    notify.AssetReference = assetReference;
    std::weak_ptr<engine::LifeToken> alive = LifeTokenOf();
    // The placed object can outlive the spawner, so the handler checks the life token before it
    // touches `this`.
    notify.SubscribeDestroyed(this, [this, alive](int reference, NotifyOnDestroy& sender) {
        if (!alive.expired()) {
            Remove(reference, sender.Object());
        }
    });
}

void AssetSpawner::Remove(int assetReference, engine::GameObject& obj) {
    auto live = _spawnedParticleSystems.find(assetReference);
    if (live == _spawnedParticleSystems.end()) {
        return;
    }
    std::erase(live->second, &obj);
    if (!live->second.empty()) {
        return;
    }
    _spawnedParticleSystems.erase(live);
    engine::Log::Info("Removed all " + Store()->KeyOf(assetReference));
    Forget(assetReference);
}

void AssetSpawner::Forget(int assetReference) {
    auto it = _asyncOperationHandles.find(assetReference);
    if (it == _asyncOperationHandles.end()) {
        return;
    }
    if (engine::AddressableStore* store = Store(); store && store->IsValid(it->second)) {
        store->Release(it->second);
    }
    _asyncOperationHandles.erase(it);
}

int AssetSpawner::LiveCount(int assetReference) const {
    auto it = _spawnedParticleSystems.find(assetReference);
    return it == _spawnedParticleSystems.end() ? 0 : static_cast<int>(it->second.size());
}

bool AssetSpawner::IsLoading(int assetReference) const {
    auto it = _asyncOperationHandles.find(assetReference);
    const engine::AddressableStore* store = Store();
    return it != _asyncOperationHandles.end() && store && !store->IsDone(it->second);
}

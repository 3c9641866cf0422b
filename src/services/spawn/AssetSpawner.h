#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class AddressableStore;
class GameObject;
class Transform;
}  // namespace engine

class NotifyOnDestroy;

// Places the addressable assets of the game: entry 0 the celebration
// effect, entry n normal level n. Each asset loads once; spawns asked for
// while it loads wait in a queue and are placed in request order when it
// arrives; the asset is released with its last live instance.
//
// `_particleReferences` (authored) maps a spawn number to an entry of the
// addressable catalog; left empty it is the catalog itself (number n is
// entry n). The store is GameServices::Addressables() unless SetStore gave one.
//
// Singleton: the first registers and survives scene loads; a second destroys
// its own object.
class AssetSpawner : public engine::Component {
public:
    static AssetSpawner* Instance() { return s_instance; }

    void Awake() override;
    void OnDestroy() override;

    void SetStore(engine::AddressableStore* store) { store_ = store; }

    void Spawn(int index, const engine::Transform& transform);
    void Spawn(int index, engine::Vec2 position);
    // The destroyed-callback of every spawned object.
    void Remove(int assetReference, engine::GameObject& obj);

    int LiveCount(int assetReference) const;
    bool IsLoading(int assetReference) const;
    bool HasHandle(int assetReference) const { return _asyncOperationHandles.count(assetReference) != 0; }

    std::vector<int> _particleReferences;

private:
    engine::AddressableStore* Store() const;
    int ReferenceAt(int index) const;
    int ReferenceCount() const;
    void OnLoaded(int assetReference, engine::Vec2 position, bool loaded);
    void CreateInstance(int assetReference, engine::Vec2 position);
    void Forget(int assetReference);

    static inline AssetSpawner* s_instance = nullptr;

    engine::AddressableStore* store_ = nullptr;
    std::map<int, std::vector<engine::GameObject*>> _spawnedParticleSystems;
    std::map<int, std::deque<engine::Vec2>> _queuedSpawnRequests;
    std::map<int, engine::AddressableHandle> _asyncOperationHandles;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class GameObject;
class ResourceRequest;
class ResourceStore;
class Template;
class World;

// Numbered templates from a catalog (an ordered JSON list of resource
// keys, "addressables" by default). Each LoadAsync gives a handle that holds
// the entry; the entry loads once however many handles ask, and is dropped
// with the last Release. Completion callbacks run on the main thread in a
// later frame, in request order. Main thread only.
class AddressableStore {
public:
    using Callback = std::function<void(AddressableHandle handle, bool loaded)>;

    explicit AddressableStore(ResourceStore& resources, std::string_view catalogKey = "addressables");
    AddressableStore(ResourceStore& resources, std::vector<std::string> keys);
    AddressableStore(const AddressableStore&) = delete;
    AddressableStore& operator=(const AddressableStore&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    // "" outside the catalog.
    const std::string& KeyOf(int index) const;
    // In the catalog, a well-formed key, and its file exists.
    bool IsValidKey(int index) const;

    // An unset handle (and an error) for an entry that is not a valid key.
    AddressableHandle LoadAsync(int index, Callback onDone = {});
    // The handle is live: not yet released.
    bool IsValid(AddressableHandle handle) const;
    bool IsDone(AddressableHandle handle) const;
    // Null until done, or when the load failed.
    std::shared_ptr<const Template> Asset(AddressableHandle handle) const;
    // An instance at `worldPosition`; null (and an error) unless the handle's
    // load has completed with a template.
    GameObject* Instantiate(AddressableHandle handle, World& world, Vec2 worldPosition,
                            GameObject* parent = nullptr) const;
    void Release(AddressableHandle handle);
    // Some handle holds the entry and its template is in memory.
    bool IsLoaded(int index) const;

private:
    struct Waiter {
        std::uint64_t id;
        Callback onDone;
    };
    struct Entry {
        std::string key;
        int references = 0;
        std::shared_ptr<ResourceRequest> request;
        std::shared_ptr<const Template> asset;
        bool done = false;
        std::vector<Waiter> waiting;
    };

    void ReadCatalog(std::string_view catalogKey);
    void StartLoad(int index);
    void OnLoaded(int index, const ResourceRequest& request);
    const Entry* EntryOf(AddressableHandle handle) const;

    ResourceStore& resources_;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, int> live_;  // handle id → entry
    std::uint64_t nextId_ = 1;
    // Callbacks queued in the resource store check this before touching us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

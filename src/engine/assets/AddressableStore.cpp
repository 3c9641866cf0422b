/*
 * Keeps a numbered list of entries and counts the handles that hold each. LoadAsync records a new
 * handle in live_ and starts a request if the entry has none; OnLoaded stores the result and calls
 * the waiters; the last Release clears the entry for a fresh load. Handles are plain values
 * checked against live_, and ids are not reused, so a copy of a released handle is recognised.
 * Entries are added only during construction, which keeps indices and references to them stable.
 */
#include "engine/assets/AddressableStore.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ResourceStore.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/runtime/FieldCodec.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

AddressableStore::AddressableStore(ResourceStore& resources, std::string_view catalogKey)
    : resources_(resources) {
    ReadCatalog(catalogKey);
}

AddressableStore::AddressableStore(ResourceStore& resources, std::vector<std::string> keys)
    : resources_(resources) {
    for (std::string& key : keys) {
        entries_.emplace_back().key = std::move(key);
    }
}

void AddressableStore::ReadCatalog(std::string_view catalogKey) {
    auto text = resources_.LoadText(catalogKey);
    if (!text) {
        return;  // LoadText said why
    }
    const std::string where = "AddressableStore: catalog \"" + std::string(catalogKey) + "\": ";
    nlohmann::json list;
    if (const JsonReader::Error error = JsonReader::Parse(*text, list)) {
        Log::Error(where + error.Text());
        return;
    }
    if (!list.is_array()) {
        Log::Error(where + "/: expected a list of keys");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A bad entry stays in the list, invalid, so the numbering holds.
        if (!list[i].is_string()) {
            Log::Error(where + "/" + std::to_string(i) + ": expected a key string, got " +
                       FieldCodec::Describe(list[i]));
        }
        // For ["a", 5, "b"] entry 1 gets an empty key and "b" keeps index 2.
        entries_.emplace_back().key = list[i].is_string() ? list[i].get<std::string>() : std::string();
    }
}

const std::string& AddressableStore::KeyOf(int index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].key : none;
}

bool AddressableStore::IsValidKey(int index) const {
    return index >= 0 && index < Count() && resources_.Exists(entries_[static_cast<std::size_t>(index)].key);
}

AddressableHandle AddressableStore::LoadAsync(int index, Callback onDone) {
    if (!IsValidKey(index)) {
        Log::Error("AddressableStore: entry " + std::to_string(index) + " has no valid key (\"" +
                   KeyOf(index) + "\", " + std::to_string(Count()) + " entries)");
        return {};
    }
    AddressableHandle handle{index, nextId_++};
    live_.emplace(handle.id, index);
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    ++entry.references;
    // A failed load counts as done too: while any handle holds the entry it is not retried, and
    // later callers are told false.
    if (entry.done) {
        // Deferred so the caller has its handle before the callback runs. By then the store may be
        // gone or the handle released, so alive is tested first, before IsValid touches the store.
        resources_.Defer([alive = std::weak_ptr<bool>(alive_), this, handle, onDone = std::move(onDone)] {
            if (!alive.expired() && IsValid(handle) && onDone) {
                onDone(handle, Asset(handle) != nullptr);
            }
        });
        return handle;
    }
    // The waiter joins the list before any load starts; a request already under way serves it as
    // well.
    entry.waiting.push_back({handle.id, std::move(onDone)});
    if (!entry.request) {
        StartLoad(index);
    }
    return handle;
}

void AddressableStore::StartLoad(int index) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    // OnLoaded compares against entry.request, so the completion has to arrive after this
    // assignment.
    entry.request = resources_.LoadAsync(
        entry.key,
        [alive = std::weak_ptr<bool>(alive_), this, index](const ResourceRequest& request) {
            if (!alive.expired()) {
                OnLoaded(index, request);
            }
        },
        ResourceStore::Caching::Bypass);
}

void AddressableStore::OnLoaded(int index, const ResourceRequest& request) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    // Comparing addresses also rejects an old request when the entry was released and asked for
    // again: only the newest request may fill it.
    if (entry.request.get() != &request) {
        return;  // every handle was released while it loaded
    }
    entry.done = true;
    entry.asset = request.Asset();
    // Callbacks may call LoadAsync or Release on this same entry, so the loop runs over a list
    // they cannot change. As done is already set, a LoadAsync made from a callback is deferred
    // instead of joining the waiters.
    std::vector<Waiter> waiting = std::move(entry.waiting);
    entry.waiting.clear();
    for (Waiter& waiter : waiting) {
        AddressableHandle handle{index, waiter.id};
        // Checked for each waiter in turn, since an earlier callback may have released a later
        // one's handle.
        if (IsValid(handle) && waiter.onDone) {
            waiter.onDone(handle, entry.asset != nullptr);
        }
    }
}

const AddressableStore::Entry* AddressableStore::EntryOf(AddressableHandle handle) const {
    auto it = live_.find(handle.id);
    // Id and entry must both match. An unset handle has id 0, which is never found because ids
    // start at 1.
    return it == live_.end() || it->second != handle.entry ? nullptr
                                                           : &entries_[static_cast<std::size_t>(it->second)];
}

bool AddressableStore::IsValid(AddressableHandle handle) const {
    return EntryOf(handle) != nullptr;
}

bool AddressableStore::IsDone(AddressableHandle handle) const {
    const Entry* entry = EntryOf(handle);
    return entry && entry->done;
}

std::shared_ptr<const Template> AddressableStore::Asset(AddressableHandle handle) const {
    const Entry* entry = EntryOf(handle);
    return entry ? entry->asset : nullptr;
}

GameObject* AddressableStore::Instantiate(AddressableHandle handle, World& world, Vec2 worldPosition,
                                          GameObject* parent) const {
    // This local shared pointer keeps the template alive during Instantiate, even if code run by
    // it releases the handle.
    auto asset = Asset(handle);
    if (!asset) {
        Log::Error("AddressableStore: cannot instantiate entry " + std::to_string(handle.entry) + " (\"" +
                   KeyOf(handle.entry) +
                   "\"): " + (IsValid(handle) ? "not loaded" : "the handle was released"));
        return nullptr;
    }
    return &asset->Instantiate(world, worldPosition, parent);
}

void AddressableStore::Release(AddressableHandle handle) {
    if (!IsValid(handle)) {
        Log::Warning("AddressableStore: release of a handle that is not live (entry " +
                     std::to_string(handle.entry) + ")");
        return;
    }
    live_.erase(handle.id);
    Entry& entry = entries_[static_cast<std::size_t>(handle.entry)];
    // Removes the callback of a handle released before its load finished, while other handles keep
    // waiting.
    std::erase_if(entry.waiting, [&](const Waiter& w) { return w.id == handle.id; });
    // With two handles on an entry, the first release leaves the count at 1 and the load or
    // template stays; the second resets everything but the key.
    if (--entry.references == 0) {
        // Forgetting the request also drops its completion, should it still be loading.
        entry.request.reset();
        entry.asset.reset();
        entry.done = false;
        entry.waiting.clear();
    }
}

// False while loading and after a failed load, even if handles hold the entry.
bool AddressableStore::IsLoaded(int index) const {
    return index >= 0 && index < Count() && entries_[static_cast<std::size_t>(index)].asset != nullptr;
}

}  // namespace engine

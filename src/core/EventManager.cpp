/*
 * Keeps a process-wide event bus and a data board, both keyed by event name. StartListening
 * creates a name's listener list and pause flag; EmitEvent checks the flag, then invokes the list
 * at once or queues it until DeliverDue finds its time reached. Listening for a scene object also
 * registers a second name that spells out the object's name, tag and layer, and EmitFiltered
 * parses those names to choose whom to reach. Data and senders lie in tables of their own, so they
 * outlast the emission and must be cleared separately. The tables have no lock.
 */
#include "core/EventManager.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/internal/AnyValue.h"
#include "core/internal/DelayedEmissionQueue.h"
#include "core/internal/ListenerList.h"
#include "core/internal/NameTable.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace {

// [SECTION] tables

double SteadySeconds() {
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary, so only differences between two readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// With is_transparent here and equal_to<> in NameMap, a lookup by string_view needs no temporary
// string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// eventDictionary and paused sit on the path of every emission; the others
// are read now and then.
struct Tables {
    // Shared, because a delayed emission holds the list itself and may outlive the entry.
    NameTable<std::shared_ptr<ListenerList>> eventDictionary;
    NameMap<std::any> sender;
    NameTable<bool> paused;
    NameMap<std::any> storage;
    // A name may be in storage2 or storage3 but not both; each setter refuses a name the other
    // table holds.
    NameMap<std::vector<std::any>> storage2;
    NameMap<std::vector<DataGroup>> storage3;
    NameMap<EventCallback> callBacks;
    DelayedEmissionQueue delayed;
    std::function<double()> realClock = &SteadySeconds;
};

// Built on first use, so a call made during static initialisation already finds the tables ready.
Tables& T() {
    static Tables tables;
    return tables;
}

// The pointer is borrowed: null for an unknown name, and good only while something still holds the
// list.
ListenerList* FindList(std::string_view eventName) {
    std::shared_ptr<ListenerList>* list = T().eventDictionary.Find(eventName);
    return list ? list->get() : nullptr;
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A missing name yields one shared empty value, which lets this return a reference in both cases.
const std::any& StoredData(std::string_view eventName) {
    static const std::any none;
    const std::any* value = Find(T().storage, eventName);
    return value ? *value : none;
}

// [SECTION] targets

// The one place that reads a scene object's identity.
struct TargetIdentity {
    // These are views, not copies, so use them before the target can change or go away.
    std::string_view name;
    std::string_view tag;
    int layer;
};

TargetIdentity IdentityOf(const engine::GameObject& target) {
    return {target.Name(), target.Tag(), target.Layer()};
}

// [SECTION] filters

struct TargetRules {
    std::array<std::optional<SFilter>, 3> rules;  // name, tag, layer
    int count = 0;
};

constexpr std::array<std::string_view, 3> kFilterKeys = {"name", "tag", "layer"};

// Empty parts are kept: "a;;b" gives "a", "" and "b". Even empty text gives one part, so parts[0]
// exists for callers.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The index also selects the slot in TargetRules and the marker in TargetValues, so all three must
// keep the order name, tag, layer.
int FilterKeyIndex(std::string_view key) {
    for (std::size_t i = 0; i < kFilterKeys.size(); ++i) {
        if (kFilterKeys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Fills `out`; returns an error text when the filter is malformed.
std::string ParseFilter(std::string_view filter, TargetRules& out) {
    for (std::string_view clause : Split(filter, ';')) {
        std::vector<std::string_view> parts = Split(clause, ':');
        int key = FilterKeyIndex(parts[0]);
        // Unknown keys are skipped, and so is the empty clause that a trailing ';' leaves.
        if (key < 0) {
            continue;
        }
        if (parts.size() < 2 || parts[1].empty()) {
            return "key \"" + std::string(parts[0]) + "\" has no pattern";
        }
        // A second rule would reuse the slot but still raise count, and then no target could pass
        // them all.
        if (out.rules[key]) {
            return "key \"" + std::string(parts[0]) + "\" is given twice";
        }
        out.rules[key] = SFilter::FromPattern(parts[1]);
        // For "name:Toilet;layer:5" slots 0 and 2 are filled and count ends at 2.
        ++out.count;
    }
    return {};
}

// Drops each marker, then every '#' still left: "##name##Toilet##" becomes "Toilet##" and then
// "Toilet".
std::string WithoutMarker(std::string_view piece, std::string_view marker) {
    std::string value;
    for (std::size_t i = 0; i < piece.size();) {
        if (piece.substr(i, marker.size()) == marker) {
            i += marker.size();
        } else {
            value += piece[i++];
        }
    }
    std::erase(value, '#');
    return value;
}

// The name, tag and layer parts of a registered name, empty when missing.
// A target's own '_' splits its value too: "Toilet_2" yields "Toilet".
std::array<std::string, 3> TargetValues(std::string_view registeredName) {
    static constexpr std::array<std::string_view, 3> markers = {"##name##", "##tag##", "##layer##"};
    std::array<std::string, 3> values;
    for (std::string_view piece : Split(registeredName, '_')) {
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (piece.find(markers[i]) != std::string_view::npos) {
                values[i] = WithoutMarker(piece, markers[i]);
            }
        }
    }
    return values;
}

// Every given rule must pass, and a rule whose part is missing from the name fails. With no rules
// at all, 0 equals 0 and the name matches.
bool MatchesRules(std::string_view registeredName, const TargetRules& rules) {
    std::array<std::string, 3> values = TargetValues(registeredName);
    int passed = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (rules.rules[i] && !values[i].empty() &&
            EventManager::FilterIsValidated(values[i], *rules.rules[i])) {
            ++passed;
        }
    }
    return passed == rules.count;
}

// Returns copies of the names, since the listeners run afterwards may change the dictionary. Names
// without '_' are passed over, so a plain "checkWin" is not chosen along with its targets.
std::vector<std::string> FilteredNames(std::string_view eventName, const TargetRules& rules) {
    std::vector<std::string> names;
    for (const auto& [name, list] : T().eventDictionary) {
        if (name.find('_') != std::string::npos && name.starts_with(eventName) && MatchesRules(name, rules)) {
            names.push_back(name);
        }
    }
    return names;
}

// [SECTION] delays

// trunc(delay * 1000) in float arithmetic, as a 32-bit count; a delay too
// long for 32 bits of milliseconds (about 24.8 days) waits that long instead.
std::int32_t DelayMilliseconds(float delay) {
    // Written as a negated test so that NaN gives 0 as well.
    if (!(delay > 0.0f)) {
        return 0;
    }
    const float milliseconds = delay * 1000.0f;
    // The limit is 2 to the power 31, which a float holds exactly; converting a value that large
    // to int32 would be undefined. Below it, 1.5 gives 1500 and 0.0004 gives 0.
    if (milliseconds >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(milliseconds);
}

// [SECTION] callback ids

void RecordCallbackId(std::string key, const EventCallback& callBack) {
    // Recording the same callback again under its key is silent; only a different one warns and
    // takes the key over.
    auto [it, inserted] = T().callBacks.try_emplace(std::move(key), callBack);
    if (!inserted && !(it->second == callBack)) {
        engine::Log::Warning("Callback ID " + it->first +
                             " was already recorded for another callback; it now names the new one");
        it->second = callBack;
    }
}

// The recorded entry stays in callBacks, so the id can be used again after its listener is
// removed.
void RemoveRecorded(ListenerList& list, std::string_view key) {
    if (const EventCallback* recorded = Find(T().callBacks, key)) {
        list.Remove(*recorded);
    }
}

// For example "checkWin" and "ui" give "checkWin_ui".
std::string IdKey(std::string_view eventName, std::string_view callBackID) {
    return std::string(eventName) + "_" + std::string(callBackID);
}

}  // namespace

// [SECTION] listening

void EventManager::StartListening(std::string_view eventName, const EventCallback& callBack,
                                  std::string_view callBackID) {
    // A default-made callback has no function to invoke, so it must not get into a list.
    if (callBack.IsEmpty()) {
        engine::Log::Warning("StartListening: an empty callback for event " + std::string(eventName) +
                             " was not registered");
        return;
    }
    Tables& t = T();
    // The list is allocated only for a new name; later listeners join the existing one.
    auto [entry, added] = t.eventDictionary.TryEmplace(eventName, nullptr);
    if (added) {
        entry->second = std::make_shared<ListenerList>();
        // A flag that survived StopAll keeps its value.
        t.paused.TryEmplace(eventName, false);
    }
    entry->second->Add(callBack);
    if (!callBackID.empty()) {
        RecordCallbackId(IdKey(eventName, callBackID), callBack);
    }
}

void EventManager::StartListening(std::string_view eventName, const engine::GameObject* target,
                                  const EventCallback& callBack, std::string_view callBackID) {
    if (target == nullptr) {
        engine::Log::Error("StartListening: the specified target of event " + std::string(eventName) +
                           " is not a valid scene object");
        return;
    }
    if (callBack.IsEmpty()) {
        StartListening(eventName, callBack);  // refuses it with its warning
        return;
    }
    // The listener goes under the plain name, for ordinary emissions, and under the target's name,
    // for filtered ones.
    StartListening(eventName, callBack, callBackID);
    TargetIdentity identity = IdentityOf(*target);
    // The name, tag and layer are taken as they are now; later changes to the object do not alter
    // the registered name.
    StartListening(TargetEventName(eventName, identity.name, identity.tag, identity.layer), callBack);
    if (!callBackID.empty()) {
        RecordCallbackId(IdKey(eventName, callBackID) + "_EXTRA", callBack);
    }
}

void EventManager::StopListening(std::string_view eventName, const EventCallback& callBack) {
    // The entry stays even when its last listener leaves, so EventExists still answers true.
    if (ListenerList* list = FindList(eventName)) {
        list->Remove(callBack);
    }
}

void EventManager::StopListening(std::string_view eventName, std::string_view callBackID) {
    ListenerList* list = FindList(eventName);
    if (list == nullptr || callBackID.empty()) {
        return;
    }
    std::string key = IdKey(eventName, callBackID);
    RemoveRecorded(*list, key);
    RemoveRecorded(*list, key + "_EXTRA");
}

void EventManager::StopAll() {
    Tables& t = T();
    // Lists are emptied before they are dropped, because queued emissions may still share them.
    // Pause flags, callback ids and data stay.
    for (auto& [name, list] : t.eventDictionary) {
        list->Clear();
    }
    t.eventDictionary.Clear();
}

bool EventManager::IsListening() {
    return !T().eventDictionary.Empty();
}

bool EventManager::EventExists(std::string_view eventName) {
    return FindList(eventName) != nullptr;
}

// [SECTION] emitting

void EventManager::EmitEvent(std::string_view eventName) {
    // A name nobody has listened to counts as paused, so it ends here too.
    if (isPaused(eventName)) {
        return;
    }
    if (ListenerList* list = FindList(eventName)) {
        list->Invoke();
    }
}

void EventManager::EmitEvent(std::string_view eventName, std::any sender) {
    if (isPaused(eventName)) {
        return;
    }
    // Stored before the listeners run, so they can call GetSender. A paused event leaves the
    // earlier sender in place.
    T().sender.insert_or_assign(std::string(eventName), AnyValue::Normalize(std::move(sender)));
    EmitEvent(eventName);
}

void EventManager::EmitEvent(std::string_view eventName, float delay) {
    if (isPaused(eventName)) {
        return;
    }
    std::shared_ptr<ListenerList>* list = T().eventDictionary.Find(eventName);
    if (list == nullptr) {
        return;
    }
    const std::int32_t milliseconds = DelayMilliseconds(delay);
    // Delays under one millisecond run at once, inside this call.
    if (milliseconds <= 0) {
        (*list)->Invoke();
        return;
    }
    // With the clock at 10.0 and a delay of 1.5, the due time is 11.5. The queue gets the list,
    // not the name, so the pause flag counts at the time of this call.
    T().delayed.Push(T().realClock() + milliseconds / 1000.0, *list);
}

void EventManager::EmitEvent(std::string_view eventName, float delay, std::any sender) {
    if (isPaused(eventName)) {
        return;
    }
    // The sender is stored now, not at delivery, so a later emission of the same name can replace
    // it first.
    T().sender.insert_or_assign(std::string(eventName), AnyValue::Normalize(std::move(sender)));
    EmitEvent(eventName, delay);
}

void EventManager::EmitEventData(std::string_view eventName, std::any data, float delay) {
    // The data is stored even when the event is paused or has no listeners.
    SetData(eventName, std::move(data));
    EmitEvent(eventName, delay);
}

void EventManager::EmitFiltered(std::string_view eventName, std::string_view filter, float delay,
                                std::any sender) {
    TargetRules rules;
    // The filter is parsed in full before anything is stored or emitted, so a malformed one has no
    // partial effect.
    if (std::string error = ParseFilter(filter, rules); !error.empty()) {
        engine::Log::Error("EmitEvent " + std::string(eventName) + " with filter \"" + std::string(filter) +
                           "\": " + error + "; nothing was emitted");
        return;
    }
    // Kept under the plain event name, not the target names, and even if no target matches.
    // Without a sender the earlier one stays.
    if (sender.has_value()) {
        T().sender.insert_or_assign(std::string(eventName), AnyValue::Normalize(std::move(sender)));
    }
    // Matched first, emitted after: a listener may register or drop names.
    for (const std::string& name : FilteredNames(eventName, rules)) {
        // Each target name has a pause flag of its own, checked in this call.
        EmitEvent(name, delay);
    }
}

// The first flag set, in this order, decides alone; a rule with none set matches nothing.
bool EventManager::FilterIsValidated(std::string_view value, const SFilter& rule) {
    if (rule.exact) {
        return value == rule.value;
    }
    if (rule.contains) {
        return value.find(rule.value) != std::string_view::npos;
    }
    if (rule.starts) {
        return value.starts_with(rule.value);
    }
    if (rule.ends) {
        return value.ends_with(rule.value);
    }
    return false;
}

// Spells the form TargetValues takes apart, so both must change together: "checkWin", "Toilet",
// "Player" and 5 give "checkWin__##name##Toilet##__##tag##Player##__##layer##5##".
std::string EventManager::TargetEventName(std::string_view eventName, std::string_view name,
                                          std::string_view tag, int layer) {
    std::string qualified(eventName);
    qualified.append("__##name##").append(name);
    qualified.append("##__##tag##").append(tag);
    qualified.append("##__##layer##").append(std::to_string(layer)).append("##");
    return qualified;
}

// [SECTION] pausing

bool EventManager::isPaused(std::string_view eventName) {
    const bool* flag = T().paused.Find(eventName);
    // No flag means the name was never listened to, which counts as paused.
    return flag == nullptr || *flag;
}

void EventManager::PauseListening() {
    SetPaused(true);
}
void EventManager::RestartListening() {
    SetPaused(false);
}
void EventManager::PauseListening(std::string_view eventName) {
    SetPaused(eventName, true);
}
void EventManager::RestartListening(std::string_view eventName) {
    SetPaused(eventName, false);
}

// Reaches only names that already have a flag; one first listened to later starts unpaused.
void EventManager::SetPaused(bool value) {
    for (auto& [name, flag] : T().paused) {
        flag = value;
    }
}

void EventManager::SetPaused(std::string_view eventName, bool value) {
    // An unknown name is ignored and gets no flag.
    if (bool* flag = T().paused.Find(eventName)) {
        *flag = value;
    }
}

// [SECTION] data board

void EventManager::SetData(std::string_view eventName, std::any data) {
    T().storage.insert_or_assign(std::string(eventName), AnyValue::Normalize(std::move(data)));
}

std::any EventManager::GetData(std::string_view eventName) {
    return StoredData(eventName);
}
int EventManager::GetInt(std::string_view eventName) {
    return AnyValue::ToInt(StoredData(eventName));
}
float EventManager::GetFloat(std::string_view eventName) {
    return AnyValue::ToFloat(StoredData(eventName));
}
bool EventManager::GetBool(std::string_view eventName) {
    return AnyValue::ToBool(StoredData(eventName));
}

std::optional<std::string> EventManager::GetString(std::string_view eventName) {
    const std::any* value = Find(T().storage, eventName);
    // A missing entry reads as an empty string, not as nullopt.
    return value ? AnyValue::ToString(*value) : std::string();
}

engine::GameObject* EventManager::GetSceneObject(std::string_view eventName) {
    return AnyValue::ToSceneObject(StoredData(eventName));
}

std::any EventManager::GetSender(std::string_view eventName) {
    // The last sender stays readable after the emission, until it is replaced or cleared.
    const std::any* value = Find(T().sender, eventName);
    return value ? *value : std::any();
}

void EventManager::SetDataGroup(std::string_view eventName, std::vector<std::any> values) {
    if (T().storage3.contains(eventName)) {
        engine::Log::Warning(std::string(eventName) + " Event name is already in use with DataGroup.");
        return;
    }
    for (std::any& value : values) {
        value = AnyValue::Normalize(std::move(value));
    }
    T().storage2.insert_or_assign(std::string(eventName), std::move(values));
}

std::optional<std::vector<DataGroup>> EventManager::GetDataGroup(std::string_view eventName) {
    const std::vector<std::any>* values = Find(T().storage2, eventName);
    // A missing group gives nullopt, which tells it apart from a stored but empty one.
    if (values == nullptr) {
        return std::nullopt;
    }
    std::vector<DataGroup> groups;
    groups.reserve(values->size());
    for (const std::any& value : *values) {
        groups.push_back(DataGroup{value, {}});
    }
    return groups;
}

void EventManager::SetIndexedDataGroup(std::string_view eventName, std::vector<DataGroup> groups) {
    if (T().storage2.contains(eventName)) {
        engine::Log::Warning(std::string(eventName) + " Event name is already in use with DataGroup.");
        return;
    }
    T().storage3.insert_or_assign(std::string(eventName), std::move(groups));
}

IndexedDataGroup EventManager::GetIndexedDataGroup(std::string_view eventName) {
    const std::vector<DataGroup>* groups = Find(T().storage3, eventName);
    // A missing name gives an empty group, and a found one is copied, so edits to the result do
    // not reach the table.
    return IndexedDataGroup{groups ? *groups : std::vector<DataGroup>{}, {}};
}

// Drops the name's data from all three tables but leaves its sender and listeners. Each entry is
// found first, since unordered_map takes a string_view key in erase only from C++23.
void EventManager::Dispose(std::string_view eventName) {
    Tables& t = T();
    if (auto it = t.storage.find(eventName); it != t.storage.end()) {
        t.storage.erase(it);
    }
    if (auto it = t.storage2.find(eventName); it != t.storage2.end()) {
        t.storage2.erase(it);
    }
    if (auto it = t.storage3.find(eventName); it != t.storage3.end()) {
        t.storage3.erase(it);
    }
}

// Leaves both kinds of data group in place; DisposeAll clears those as well.
void EventManager::ClearData() {
    T().storage.clear();
    T().sender.clear();
}

void EventManager::DisposeAll() {
    Tables& t = T();
    t.storage.clear();
    t.storage2.clear();
    t.storage3.clear();
    t.sender.clear();
}

// [SECTION] delayed delivery

void EventManager::SetRealClock(std::function<double()> nowSeconds) {
    // An empty function selects the steady clock, because calling an empty std::function throws.
    // Due times already queued are not converted to the new clock.
    T().realClock = nowSeconds ? std::move(nowSeconds) : std::function<double()>(&SteadySeconds);
}

void EventManager::DeliverDue() {
    // The clock is read once, so the whole delivery is given a single moment.
    T().delayed.DeliverDue(T().realClock());
}

// Unlike StopAll, this also drops pause flags, callback ids, data and pending emissions, and puts
// the steady clock back.
void EventManager::ResetForTests() {
    Tables& t = T();
    t.eventDictionary.Clear();
    t.sender.clear();
    t.paused.Clear();
    t.storage.clear();
    t.storage2.clear();
    t.storage3.clear();
    t.callBacks.clear();
    t.delayed.Clear();
    t.realClock = &SteadySeconds;
}

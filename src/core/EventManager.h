#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/DataGroup.h"
#include "core/EventCallback.h"
#include "core/IndexedDataGroup.h"
#include "core/SFilter.h"

namespace engine {
class GameObject;
}

// A filter text of a filtered emission ("name:Toilet*;layer:8").
template <class F>
concept EventFilterText =
    std::convertible_to<const F&, std::string_view> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>;

// The game's process-wide bus: components register parameterless callbacks
// under an event name and anyone emits that name. Beside the listeners it
// keeps a data board of values under the same kind of keys (the game leaves
// the reason of a lost level there under "checkLose").
//
// Main thread only; nothing is locked. Callbacks run on the emitter's stack,
// in the order they were added; an emission inside a callback runs its own
// listeners at once. A list changed while it runs keeps running what it had
// (see ListenerList). A name gets its list and an unpaused flag with its first
// listener and keeps both until StopAll (the list) or for ever (the flag); a
// name that never had a listener counts as paused.
//
// Delayed emission is the hand-back to the main thread: an emission with a
// delay queues the name's list, and DeliverDue(), which the frame loop calls
// once at the start of every frame, runs the lists whose delay has run out on
// the real-time clock. The game clock's pause and time scale do not stretch it.
class EventManager {
public:
    EventManager() = delete;

    // ---- listening -------------------------------------------------------
    // A non-empty callBackID also records the callback under
    // eventName + "_" + callBackID, so StopListening(eventName, callBackID)
    // can find it; a later registration under the same id replaces the record
    // (with a warning when it names another callback).
    static void StartListening(std::string_view eventName, const EventCallback& callBack,
                               std::string_view callBackID = "");
    // Ties the callback to one scene object: it runs on every plain emission
    // of eventName and on every filtered emission matching the target's name,
    // tag and layer (taken when it registers).
    static void StartListening(std::string_view eventName, const engine::GameObject* target,
                               const EventCallback& callBack, std::string_view callBackID = "");
    // Removes every registration of the callback from that name's list.
    static void StopListening(std::string_view eventName, const EventCallback& callBack);
    // Removes the callbacks recorded under the id (and, for a target listener,
    // its extra record) from eventName's own list only.
    static void StopListening(std::string_view eventName, std::string_view callBackID);
    // Empties every list and forgets them; pause flags, senders and data stay.
    static void StopAll();
    static bool IsListening();
    static bool EventExists(std::string_view eventName);

    // ---- emitting ----------------------------------------------------------
    static void EmitEvent(std::string_view eventName);
    static void EmitEvent(std::string_view eventName, std::any sender);
    // delay in seconds of real time, cut to whole milliseconds; under one
    // millisecond (or not positive) the list runs before the call returns.
    static void EmitEvent(std::string_view eventName, float delay);
    static void EmitEvent(std::string_view eventName, float delay, std::any sender);
    // Filtered emission to target listeners. The filter is
    // "name:<pattern>;tag:<pattern>;layer:<pattern>", each key at most once
    // and any left out (other keys are ignored). Emits, with the delay, every
    // registered name that contains '_', begins with eventName, and whose
    // name, tag and layer parts pass every rule. A key without a pattern or
    // given twice is an error: nothing is stored or emitted.
    template <EventFilterText F>
    static void EmitEvent(std::string_view eventName, const F& filter, float delay = 0.0f,
                          std::any sender = {}) {
        EmitFiltered(eventName, std::string_view(filter), delay, std::move(sender));
    }
    static void EmitEventData(std::string_view eventName, std::any data, float delay = 0.0f);

    static bool FilterIsValidated(std::string_view value, const SFilter& rule);
    // The name a target listener registers under besides eventName.
    static std::string TargetEventName(std::string_view eventName, std::string_view name,
                                       std::string_view tag, int layer);

    // ---- pausing -------------------------------------------------------------
    static bool isPaused(std::string_view eventName);
    static void PauseListening();
    static void RestartListening();
    static void PauseListening(std::string_view eventName);
    static void RestartListening(std::string_view eventName);
    // Changes existing flags only; a name without a flag gets none.
    static void SetPaused(bool value);
    static void SetPaused(std::string_view eventName, bool value);

    // ---- data board ------------------------------------------------------------
    // The getters never fail: a missing key, an empty value or a value of
    // another type reads as the type's default, with no conversion (see
    // AnyValue: store 0.5f, not 0.5, for GetFloat).
    static void SetData(std::string_view eventName, std::any data);
    static std::any GetData(std::string_view eventName);
    static int GetInt(std::string_view eventName);
    static float GetFloat(std::string_view eventName);
    static bool GetBool(std::string_view eventName);
    // Nothing when the stored value is empty; an empty text when the key is
    // missing or holds a non-text.
    static std::optional<std::string> GetString(std::string_view eventName);
    static engine::GameObject* GetSceneObject(std::string_view eventName);
    static std::any GetSender(std::string_view eventName);

    static void SetDataGroup(std::string_view eventName, std::vector<std::any> values);
    // Nothing when the name has no plain group.
    static std::optional<std::vector<DataGroup>> GetDataGroup(std::string_view eventName);
    static void SetIndexedDataGroup(std::string_view eventName, std::vector<DataGroup> groups);
    // An empty group when the name has none.
    static IndexedDataGroup GetIndexedDataGroup(std::string_view eventName);

    static void Dispose(std::string_view eventName);
    static void ClearData();
    static void DisposeAll();

    // ---- delayed delivery ------------------------------------------------------
    // Seconds on a monotonic real-time clock; an empty function restores the
    // default (std::chrono::steady_clock).
    static void SetRealClock(std::function<double()> nowSeconds);
    // Runs, on the calling (main) thread, every delayed list whose time is up,
    // in due-time order and then emission order.
    static void DeliverDue();

    // Clears every table and the delayed queue and restores the default clock.
    static void ResetForTests();

private:
    static void EmitFiltered(std::string_view eventName, std::string_view filter, float delay,
                             std::any sender);
};

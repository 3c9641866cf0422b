#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class SlotState : std::uint8_t {
    Free,   // on the free list
    Alive,  // playing (or waiting to)
    Dying,  // ended; freed once no callback is running
};

// Fixed-size storage for tweens or sequences. Slots never move (a deque), so
// a callback may start new tweens while the system holds a reference to the
// one that called it. Running out grows the pool, with one warning per growth.
// Slot must have `generation` and `state` members.
template <typename Slot>
class SlotPool {
public:
    SlotPool(std::string what, int capacity) : what_(std::move(what)) { SetCapacity(capacity); }

    // How many slots may be in use before the pool warns and grows; slots up
    // to it are made now. Memory already made is kept when it is lowered.
    void SetCapacity(int capacity) {
        capacity_ = capacity;
        while (static_cast<int>(slots_.size()) < capacity) {
            slots_.emplace_back();
            free_.insert(free_.begin(), static_cast<std::uint32_t>(slots_.size() - 1));
        }
    }

    // A free slot, marked alive.
    std::uint32_t Acquire() {
        if (InUse() >= capacity_) {
            Grow();
        }
        const std::uint32_t index = free_.back();
        free_.pop_back();
        slots_[index].state = SlotState::Alive;
        return index;
    }

    // Marks a live slot as ended: its handles go stale at once.
    void Retire(std::uint32_t index) {
        Slot& slot = slots_[index];
        slot.state = SlotState::Dying;
        ++slot.generation;
    }

    // Clears a retired slot and returns it to the free list.
    void Release(std::uint32_t index) {
        Slot fresh;
        fresh.generation = slots_[index].generation;
        slots_[index] = std::move(fresh);
        free_.push_back(index);
    }

    Slot* Find(TweenId id) {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        Slot& slot = slots_[id.index];
        return slot.state == SlotState::Alive && slot.generation == id.generation ? &slot : nullptr;
    }
    Slot& At(std::uint32_t index) { return slots_[index]; }
    TweenId IdOf(std::uint32_t index) const { return {index, slots_[index].generation}; }

    int Capacity() const { return capacity_; }
    int InUse() const { return static_cast<int>(slots_.size() - free_.size()); }

private:
    void Grow() {
        const int before = capacity_;
        const int after = std::max(before * 2, InUse() + 1);
        Log::Warning("TweenSystem: more than " + std::to_string(before) + " " + what_ +
                     " at once; capacity raised to " + std::to_string(after) +
                     " (set it at start-up with SetCapacity)");
        SetCapacity(after);
    }

    std::string what_;
    int capacity_ = 0;
    std::deque<Slot> slots_;
    std::vector<std::uint32_t> free_;  // the next free slot is at the back
};

}  // namespace engine

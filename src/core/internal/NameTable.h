#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A string-keyed table for the bus's hot path: one hash and, nearly always,
// one string compare per look-up, with no allocation. Entries keep their
// address for the table's lifetime and are walked in insertion order.
// Entries are never removed one by one, only all at once by Clear().
template <class T>
class NameTable {
public:
    using Entry = std::pair<const std::string, T>;

    Entry* FindEntry(std::string_view name) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::uint64_t hash = Hash(name);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.entry == nullptr) {
                return nullptr;
            }
            if (slot.hash == hash && slot.entry->first == name) {
                return slot.entry;
            }
        }
    }
    T* Find(std::string_view name) const {
        Entry* entry = FindEntry(name);
        return entry ? &entry->second : nullptr;
    }

    // The entry for name, made from `value` if it is not there yet.
    std::pair<Entry*, bool> TryEmplace(std::string_view name, T value) {
        if (Entry* found = FindEntry(name)) {
            return {found, false};
        }
        Entry& entry = entries_.emplace_back(std::string(name), std::move(value));
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            Rehash(slots_.empty() ? 16 : slots_.size() * 2);
        } else {
            Place(&entry, Hash(entry.first));
        }
        return {&entry, true};
    }

    void Clear() {
        entries_.clear();
        slots_.clear();
    }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Entry* entry = nullptr;
    };

    // FNV-1a: event names are short, so a plain byte loop beats a block hash.
    static std::uint64_t Hash(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : name) {
            hash = (hash ^ c) * 1099511628211ull;
        }
        return hash ^ (hash >> 29);
    }

    std::size_t Mask() const { return slots_.size() - 1; }

    void Place(Entry* entry, std::uint64_t hash) {
        std::size_t i = hash & Mask();
        while (slots_[i].entry != nullptr) {
            i = (i + 1) & Mask();
        }
        slots_[i] = Slot{hash, entry};
    }

    void Rehash(std::size_t size) {
        slots_.assign(size, Slot{});
        for (Entry& entry : entries_) {
            Place(&entry, Hash(entry.first));
        }
    }

    std::deque<Entry> entries_;
    std::vector<Slot> slots_;  // power-of-two sized, at most half full
};

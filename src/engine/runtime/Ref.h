#pragma once

#include <memory>

namespace engine {

// What a Ref watches: objects and components own one and drop it when they
// are freed, so every Ref to them reads as empty from then on.
struct LifeToken {};

// A non-owning reference to an object or component that knows when its
// target is gone. Stored by components that point at other scene parts.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <typename U>
    Ref(const Ref<U>& other) : target_(other.target_), token_(other.token_) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        token_ = target ? target->LifeTokenOf() : std::weak_ptr<LifeToken>{};
    }

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <typename U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine

/*
 * Tells whether a callback has something to call and whether two are the same, by the fields each
 * kind fills.
 */
#include "core/EventCallback.h"

bool EventCallback::IsEmpty() const {
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Member:
            return object_ == nullptr || method_ == MethodBytes{};
        case Kind::Function:
            return method_ == MethodBytes{};
        case Kind::Functor:
            return functor_ == nullptr;
    }
    return true;
}

bool EventCallback::operator==(const EventCallback& other) const {
    // Functors leave method_ zeroed, so identity alone decides; functor_ is not compared.
    return kind_ == other.kind_ && object_ == other.object_ && method_ == other.method_;
}

#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

// A parameterless bus callback that knows who it is.
//
// A listener is identified by its object and its method, so a component
// stops listening by presenting a freshly made callback for the same method
// of itself: EventManager::StopListening(name, EventCallback(this, &Foo::Bar)).
// Free functions are identified by the function; a lambda carries an
// explicit identity (usually the object that owns it), and two lambdas with
// the same identity are the same callback.
//
// The value is small and copying it never allocates, except the one shared
// allocation a lambda makes when it is wrapped.
class EventCallback {
public:
    EventCallback() = default;

    template <class T>
    EventCallback(T* object, void (T::*method)()) : kind_(Kind::Member), object_(object) {
        StoreMethod(method);
        invoke_ = &InvokeMember<T, void (T::*)()>;
    }

    template <class T>
    EventCallback(const T* object, void (T::*method)() const) : kind_(Kind::Member), object_(object) {
        StoreMethod(method);
        invoke_ = &InvokeMember<const T, void (T::*)() const>;
    }

    explicit EventCallback(void (*function)()) : kind_(Kind::Function) {
        StoreMethod(function);
        invoke_ = &InvokeFunction;
    }

    template <class F>
    requires std::invocable<F&> &&
        (!std::is_pointer_v<std::decay_t<F>>)EventCallback(const void* identity, F&& function)
        : kind_(Kind::Functor),
          object_(identity),
          functor_(std::make_shared<std::decay_t<F>>(std::forward<F>(function))) {
        invoke_ = &InvokeFunctor<std::decay_t<F>>;
    }

    // Empty when default-made, or made for no object / no function.
    bool IsEmpty() const;
    void operator()() const { invoke_(*this); }

    // Same kind, same object (or identity) and same method.
    bool operator==(const EventCallback& other) const;

private:
    enum class Kind { None, Member, Function, Functor };
    struct Probe {
        virtual ~Probe() = default;
    };
    // Large enough for any pointer to member function on this ABI.
    using MethodBytes = std::array<unsigned char, sizeof(void (Probe::*)())>;

    template <class M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes) && std::is_trivially_copyable_v<M>);
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    template <class M>
    M LoadMethod() const {
        M method;
        std::memcpy(&method, method_.data(), sizeof(M));
        return method;
    }

    template <class T, class M>
    static void InvokeMember(const EventCallback& self) {
        T* object = static_cast<T*>(const_cast<void*>(self.object_));
        (object->*self.LoadMethod<M>())();
    }

    static void InvokeFunction(const EventCallback& self) { self.LoadMethod<void (*)()>()(); }

    template <class F>
    static void InvokeFunctor(const EventCallback& self) {
        (*static_cast<F*>(self.functor_.get()))();
    }

    Kind kind_ = Kind::None;
    const void* object_ = nullptr;
    MethodBytes method_{};
    void (*invoke_)(const EventCallback&) = nullptr;
    std::shared_ptr<void> functor_;
};

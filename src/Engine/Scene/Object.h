#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

// Raised when code touches a scene object or component after it was destroyed.
class DestroyedObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LifeToken {
    bool Destroyed = false;
};

// Base of scene nodes and components: carries the token that weak references watch.
class Object {
public:
    Object() : _token(std::make_shared<LifeToken>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return _token->Destroyed; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

protected:
    void MarkDestroyed() { _token->Destroyed = true; }

private:
    std::shared_ptr<LifeToken> _token;
};

// A weak reference to a scene object or component. It compares equal to none from the moment
// the object is destroyed; touching it then throws DestroyedObjectError. Memory behind a destroyed
// reference is never read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit like a pointer
        if (object) {
            _ptr = object;
            _token = static_cast<const Object*>(object)->Token();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        if (other) {
            _ptr = other.Get();
            _token = other.TokenPtr();
        }
    }

    bool Alive() const { return _ptr && _token && !_token->Destroyed; }
    explicit operator bool() const { return Alive(); }

    T* Get() const { return Alive() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Alive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    const std::shared_ptr<LifeToken>& TokenPtr() const { return _token; }

private:
    T& Checked() const {
        if (!_ptr) throw DestroyedObjectError("Reference to a missing object");
        if (_token->Destroyed) throw DestroyedObjectError("The object has been destroyed but is still being accessed");
        return *_ptr;
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace Engine

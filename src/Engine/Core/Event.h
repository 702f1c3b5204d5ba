#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Who a handler belongs to, so it can be removed by identity (object + member function).
struct HandlerKey {
    const void* Object = nullptr;
    std::array<unsigned char, 16> Member{};
    std::uint64_t Token = 0;  // set for handlers added without an identity

    bool operator==(const HandlerKey&) const = default;

    template <class T, class M>
    static HandlerKey Of(const T* object, M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        HandlerKey key;
        key.Object = object;
        std::memcpy(key.Member.data(), &member, sizeof(M));
        return key;
    }
};

// A multicast event. A raise calls the handlers present when it began, in the order they were
// added; handlers may add, remove or destroy their owners during a raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler without identity; the returned token removes it.
    std::uint64_t Add(Handler handler) {
        HandlerKey key;
        key.Token = ++_nextToken;
        AddKeyed(key, std::move(handler));
        return key.Token;
    }

    // Adds a handler with an explicit identity (removed by the same key).
    void AddKeyed(const HandlerKey& key, Handler handler) {
        auto next = std::make_shared<List>(_handlers ? *_handlers : List{});
        next->push_back({key, std::make_shared<Handler>(std::move(handler))});
        _handlers = std::move(next);
    }

    // obj.*member becomes a handler identified by (obj, member).
    template <class T, class R, class... P>
    void Add(T* object, R (T::*member)(P...)) {
        AddKeyed(HandlerKey::Of(object, member), [object, member](Args... args) { (object->*member)(args...); });
    }

    // Removes the last handler added under this identity; nothing when there is none.
    template <class T, class R, class... P>
    void Remove(T* object, R (T::*member)(P...)) {
        RemoveKeyed(HandlerKey::Of(object, member));
    }

    void Remove(std::uint64_t token) {
        HandlerKey key;
        key.Token = token;
        RemoveKeyed(key);
    }

    void RemoveKeyed(const HandlerKey& key) {
        if (!_handlers) return;
        for (auto it = _handlers->rbegin(); it != _handlers->rend(); ++it) {
            if (it->Key == key) {
                auto next = std::make_shared<List>(*_handlers);
                next->erase(next->begin() + (std::distance(it, _handlers->rend()) - 1));
                _handlers = std::move(next);
                return;
            }
        }
    }

    // Removes every handler whose identity names this object.
    void RemoveAllOf(const void* object) {
        if (!_handlers) return;
        auto next = std::make_shared<List>(*_handlers);
        next->erase(std::remove_if(next->begin(), next->end(), [&](const Entry& e) { return e.Key.Object == object && object; }), next->end());
        _handlers = std::move(next);
    }

    void Clear() { _handlers.reset(); }
    bool Empty() const { return !_handlers || _handlers->empty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

    void Raise(Args... args) const {
        // The list is copy-on-write, so holding this pointer is the snapshot.
        const std::shared_ptr<const List> snapshot = _handlers;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) (*entry.Fn)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        HandlerKey Key;
        std::shared_ptr<Handler> Fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> _handlers;
    std::uint64_t _nextToken = 0;
};

}  // namespace Engine

#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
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

// A subscription that ends when this object is destroyed (or Disconnect is called). It outliving
// its event is harmless: it then disconnects nothing.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ~ScopedConnection() { Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept
        : _state(std::move(other._state)), _remove(std::exchange(other._remove, nullptr)), _key(other._key) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _state = std::move(other._state);
            _remove = std::exchange(other._remove, nullptr);
            _key = other._key;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() {
        if (!_remove) return;
        if (auto state = _state.lock()) _remove(state.get(), _key);
        _state.reset();
        _remove = nullptr;
    }
    // True while the event lives and this connection was not disconnected.
    bool Connected() const { return _remove && !_state.expired(); }

private:
    template <class...>
    friend class Event;
    ScopedConnection(std::weak_ptr<void> state, void (*remove)(void*, const HandlerKey&), HandlerKey key)
        : _state(std::move(state)), _remove(remove), _key(key) {}

    std::weak_ptr<void> _state;
    void (*_remove)(void*, const HandlerKey&) = nullptr;
    HandlerKey _key;
};

// A multicast event, as its subscribers see it: they add and remove handlers but cannot raise it.
// The owner holds an EventSource (raises it, hands out Event&) or an OwnedEvent (a public member
// only the owner class can raise).
//
// A raise calls the handlers present when it began, in the order they were added; handlers may
// add, remove or destroy their owners during a raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    // A copy starts with the same handlers but is a separate event: connections stay with the original.
    Event(const Event& other) : _state(std::make_shared<State>(*other._state)) {}
    // Assigning drops this event's own connections along with its handlers.
    Event& operator=(const Event& other) {
        if (this != &other) _state = std::make_shared<State>(*other._state);
        return *this;
    }

    // Adds a handler without identity; the returned token removes it.
    std::uint64_t Add(Handler handler) {
        HandlerKey key;
        key.Token = ++_state->NextToken;
        AddKeyed(key, std::move(handler));
        return key.Token;
    }

    // Adds a handler; it is removed when the connection goes.
    [[nodiscard]] ScopedConnection Subscribe(Handler handler) {
        HandlerKey key;
        key.Token = ++_state->NextToken;
        AddEntry(key, key.Token, std::move(handler));
        return Connection(key);
    }

    // obj.*member, removed when the connection goes (or by identity with Remove(obj, member)).
    template <class T, class R, class... P>
    [[nodiscard]] ScopedConnection Subscribe(T* object, R (T::*member)(P...)) {
        const std::uint64_t token = ++_state->NextToken;
        AddEntry(HandlerKey::Of(object, member), token, Bind(object, member));
        HandlerKey key;
        key.Token = token;
        return Connection(key);
    }

    // Adds a handler with an explicit identity (removed by the same key).
    void AddKeyed(const HandlerKey& key, Handler handler) { AddEntry(key, key.Token, std::move(handler)); }

    // obj.*member becomes a handler identified by (obj, member).
    template <class T, class R, class... P>
    void Add(T* object, R (T::*member)(P...)) {
        AddKeyed(HandlerKey::Of(object, member), Bind(object, member));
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

    void RemoveKeyed(const HandlerKey& key) { RemoveFrom(*_state, key); }

    // Removes every handler whose identity names this object.
    void RemoveAllOf(const void* object) {
        if (!object) return;
        auto next = std::make_shared<List>(*_state->Handlers);
        next->erase(std::remove_if(next->begin(), next->end(), [&](const Entry& e) { return e.Key.Object == object; }), next->end());
        _state->Handlers = std::move(next);
    }

    bool Empty() const { return _state->Handlers->empty(); }
    std::size_t Count() const { return _state->Handlers->size(); }

protected:
    void Raise(Args... args) const {
        // The list is copy-on-write, so holding this pointer is the snapshot.
        const std::shared_ptr<const List> snapshot = _state->Handlers;
        for (const auto& entry : *snapshot) (*entry.Fn)(args...);
    }
    // Like Raise, but a handler that throws is reported to onError (with its message) and the
    // handlers after it still run.
    template <class OnError>
    void RaiseGuarded(const OnError& onError, Args... args) const {
        const std::shared_ptr<const List> snapshot = _state->Handlers;
        for (const auto& entry : *snapshot) {
            try {
                (*entry.Fn)(args...);
            } catch (const std::exception& error) {
                onError(error.what());
            } catch (...) {
                onError("unknown error");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }
    void Clear() { _state->Handlers = std::make_shared<const List>(); }

private:
    struct Entry {
        HandlerKey Key;       // the identity it was added under
        std::uint64_t Token;  // its own token (a connection's handler has an identity and a token)
        std::shared_ptr<Handler> Fn;
        // A token finds its handler; an identity, the handlers added under exactly that key.
        bool Matches(const HandlerKey& key) const { return key.Token != 0 ? Token == key.Token : Key == key; }
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> Handlers = std::make_shared<const List>();
        std::uint64_t NextToken = 0;
    };

    void AddEntry(const HandlerKey& key, std::uint64_t token, Handler handler) {
        auto next = std::make_shared<List>(*_state->Handlers);
        next->push_back({key, token, std::make_shared<Handler>(std::move(handler))});
        _state->Handlers = std::move(next);
    }

    template <class T, class R, class... P>
    static Handler Bind(T* object, R (T::*member)(P...)) {
        return [object, member](Args... args) { (object->*member)(args...); };
    }

    static void RemoveFrom(State& state, const HandlerKey& key) {
        const List& list = *state.Handlers;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->Matches(key)) {
                auto next = std::make_shared<List>(list);
                next->erase(next->begin() + (std::distance(it, list.rend()) - 1));
                state.Handlers = std::move(next);
                return;
            }
        }
    }

    ScopedConnection Connection(const HandlerKey& key) {
        return ScopedConnection(
            std::weak_ptr<void>(std::static_pointer_cast<void>(_state)),
            [](void* state, const HandlerKey& k) { RemoveFrom(*static_cast<State*>(state), k); }, key);
    }

    std::shared_ptr<State> _state;
};

// The owner's side of an event: it raises it and hands subscribers the Event& view.
template <class... Args>
class EventSource : public Event<Args...> {
public:
    using Event<Args...>::Raise;
    using Event<Args...>::RaiseGuarded;
    using Event<Args...>::operator();
    using Event<Args...>::Clear;
};

// An event kept as a public member that only its Owner class can raise or clear.
template <class Owner, class... Args>
class OwnedEvent : public Event<Args...> {
    friend Owner;
};

}  // namespace Engine

/*
 * Tests the event type: which handlers a raise calls, how they are removed, and how long a
 * subscription lasts. Handlers are plain callables or an object with a member function, and most
 * of them append to a vector so that the calls and their order can be compared. A handler can be
 * removed by its id, by object and member, or through the connection that Subscribe returns.
 * Compile-time checks at namespace scope pin down who may raise an event.
 */
#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// The two members share a signature but write opposite signs, so the output tells which of them
// ran.
struct Listener {
    std::vector<int>* Out;
    void OnValue(int v) { Out->push_back(v); }
    void Other(int v) { Out->push_back(-v); }
};

TEST(EventTest, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
    EventSource<int> event;
    std::vector<int> calls;
    std::uint64_t second = 0;
    event.Add([&](int v) {
        calls.push_back(v);
        // The id is captured by reference because it is assigned after this handler is added.
        event.Remove(second);                                 // removed during the raise: still called this time
        event.Add([&](int w) { calls.push_back(100 + w); });  // added during the raise: next time
    });
    second = event.Add([&](int v) { calls.push_back(10 + v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    calls.clear();
    event.Raise(2);
    // The second raise calls the first handler and the one added during the first raise, giving 2
    // and 100 + 2. The one added during this raise has to wait.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(EventTest, RemovalByIdentity) {
    EventSource<int> event;
    std::vector<int> calls;
    // Two objects with the same member: identity is the pair of object and member.
    Listener a{&calls}, b{&calls};
    event.Add(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);  // remove-then-add leaves one
    event.Add(&b, &Listener::OnValue);
    event.Remove(&a, &Listener::Other);  // a different member is a different handler
    event.Remove(&b, &Listener::Other);
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{3, 3}));
    event.Remove(&b, &Listener::OnValue);
    event.Remove(&b, &Listener::OnValue);  // not there any more: nothing happens
    calls.clear();
    event.Raise(4);
    // A single 4 shows that removing b's handler, twice, left a's in place.
    EXPECT_EQ(calls, (std::vector<int>{4}));
}

TEST(EventTest, AConnectionDisconnectsWhenItIsDestroyed) {
    EventSource<int> event;
    std::vector<int> calls;
    {
        ScopedConnection connection = event.Subscribe([&](int v) { calls.push_back(v); });
        EXPECT_TRUE(connection.Connected());
        event.Raise(1);
        ScopedConnection moved = std::move(connection);
        // Moving hands the subscription over. The old connection is empty, so its destruction does
        // not remove the handler.
        EXPECT_FALSE(connection.Connected());
        event.Raise(2);
    }
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, AConnectionRemovesOnlyItsOwnHandler) {
    EventSource<int> event;
    std::vector<int> calls;
    Listener a{&calls};
    event.Add(&a, &Listener::OnValue);
    ScopedConnection same = event.Subscribe(&a, &Listener::OnValue);
    event.Add([&](int v) { calls.push_back(v * 10); });
    // The same object and member are registered twice. Disconnect drops the entry this connection
    // made, so one is left and the raise gives 1 and 10.
    same.Disconnect();
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    // A connected member handler is still removable by its identity.
    ScopedConnection other = event.Subscribe(&a, &Listener::Other);
    event.Remove(&a, &Listener::Other);
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    other.Disconnect();  // already gone: removes nothing else
    // What remains is a's OnValue and the lambda.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, AConnectionMayOutliveItsEvent) {
    // Declared outside the block so that the event is destroyed first. The connection must notice
    // this and not reach into the dead event.
    ScopedConnection connection;
    {
        EventSource<> event;
        connection = event.Subscribe([] {});
    }
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();
}

TEST(EventTest, AHandlerMayDropItsOwnConnectionDuringARaise) {
    EventSource<> event;
    int calls = 0;
    ScopedConnection connection;
    connection = event.Subscribe([&] {
        ++calls;
        // Drops the handler while it is still running, so the raise must keep the callable alive
        // until it returns.
        connection.Disconnect();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// Only the owner raises: subscribers see a view without Raise.
template <class E>
concept Raisable = requires(E& e) {
    // Access counts in this check: a Raise that exists but cannot be reached from here makes the
    // concept false.
    e.Raise();
};

class Owner {
public:
    OwnedEvent<Owner> Changed;
    // Compiles because Owner is the type named in OwnedEvent, which gives it access to Raise.
    void Change() { Changed.Raise(); }
};

static_assert(Raisable<EventSource<>>);
static_assert(!Raisable<Event<>>);
static_assert(!Raisable<OwnedEvent<Owner>>);

TEST(EventTest, AnOwnedEventIsRaisedByItsOwner) {
    Owner owner;
    int calls = 0;
    ScopedConnection connection = owner.Changed.Subscribe([&] { ++calls; });
    owner.Change();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ACopyKeepsTheHandlersButNotTheConnections) {
    EventSource<> event;
    int calls = 0;
    ScopedConnection connection = event.Subscribe([&] { ++calls; });
    const EventSource<> copy = event;
    connection.Disconnect();
    // The connection belongs to the original, so disconnecting leaves the copy's handler in place.
    // The copy adds one call and the original none.
    copy.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, AGuardedRaiseReportsAThrowingHandlerAndCallsTheRest) {
    EventSource<int> event;
    std::vector<int> seen;
    std::vector<std::string> errors;
    event.Add([&](int v) { seen.push_back(v); });
    event.Add([](int) { throw std::runtime_error("broken"); });
    event.Add([&](int v) { seen.push_back(v * 10); });
    // The error callback comes first and the event's arguments follow. It gets the exception's
    // text, and the handler after the failing one still runs.
    event.RaiseGuarded([&](const char* message) { errors.emplace_back(message); }, 3);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
    EXPECT_EQ(errors, (std::vector<std::string>{"broken"}));
}

}  // namespace

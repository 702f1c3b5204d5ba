#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

struct Listener {
    std::vector<int>* Out;
    void OnValue(int v) { Out->push_back(v); }
    void Other(int v) { Out->push_back(-v); }
};

TEST(EventTest, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
    Event<int> event;
    std::vector<int> calls;
    std::uint64_t second = 0;
    event.Add([&](int v) {
        calls.push_back(v);
        event.Remove(second);                          // removed during the raise: still called this time
        event.Add([&](int w) { calls.push_back(100 + w); });  // added during the raise: next time
    });
    second = event.Add([&](int v) { calls.push_back(10 + v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(EventTest, RemovalByIdentity) {
    Event<int> event;
    std::vector<int> calls;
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
    EXPECT_EQ(calls, (std::vector<int>{4}));
}

}  // namespace

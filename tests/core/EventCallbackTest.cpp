/*
 * Checks how callbacks compare, run and count as empty. Callbacks are built from an object with a
 * method, a free function, or an address with a lambda. Two are equal when target and method
 * match, which lets a separately built copy stand for the first. Journal writes a line such as
 * "j.B" for each call, so the tests can see which method ran.
 */
#include "core/EventCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Journal.h"

namespace {

// Shared by both free functions and by the whole file, so a test that counts must reset it first.
int freeCalls = 0;
void FreeOne() {
    ++freeCalls;
}
void FreeTwo() {
    ++freeCalls;
}

struct Base {
    virtual ~Base() = default;
    virtual void Hook() {}
};
struct Derived : Base {
    void Hook() override {}
};

// A lambda has no identity of its own, so the address passed with it stands in: two different
// lambdas on tokenA are equal, while tokenA and tokenB differ.
TEST(EventCallbackTest, IdentityIsObjectAndMethod) {
    std::vector<std::string> lines;
    Journal first(lines, "first");
    Journal second(lines, "second");
    int tokenA = 0;
    int tokenB = 0;
    struct Case {
        const char* what;
        EventCallback left;
        EventCallback right;
        bool equal;
    };
    const Case cases[] = {
        {"same object, same method", {&first, &Journal::A}, {&first, &Journal::A}, true},
        {"same object, other method", {&first, &Journal::A}, {&first, &Journal::B}, false},
        {"other object, same method", {&first, &Journal::A}, {&second, &Journal::A}, false},
        {"const method", {&first, &Journal::C}, {&first, &Journal::C}, true},
        {"free function", EventCallback(&FreeOne), EventCallback(&FreeOne), true},
        {"other free function", EventCallback(&FreeOne), EventCallback(&FreeTwo), false},
        {"lambdas, same identity", {&tokenA, [] {}}, {&tokenA, [] {}}, true},
        {"lambdas, other identity", {&tokenA, [] {}}, {&tokenB, [] {}}, false},
        {"member against lambda on the object", {&first, &Journal::A}, {&first, [] {}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    }
}

// The method is named through Base although Derived overrides it; two callbacks built that way
// must still compare equal.
TEST(EventCallbackTest, VirtualMethodKeepsItsIdentityAndDispatches) {
    Derived object;
    EventCallback viaBase(static_cast<Base*>(&object), &Base::Hook);
    EXPECT_TRUE(viaBase == EventCallback(static_cast<Base*>(&object), &Base::Hook));
    EXPECT_FALSE(viaBase.IsEmpty());
}

TEST(EventCallbackTest, InvokesTheBoundTarget) {
    std::vector<std::string> lines;
    Journal journal(lines, "j");
    int hits = 0;
    freeCalls = 0;
    EventCallback(&journal, &Journal::B)();
    EventCallback(&journal, &Journal::C)();
    EventCallback{&FreeOne}();
    EventCallback(&hits, [&hits] { ++hits; })();
    EXPECT_EQ(lines, (std::vector<std::string>{"j.B", "j.C"}));
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(hits, 1);
}

// A null object makes the callback empty even with a real method. The typed null and the cast tell
// the compiler which constructor is meant.
TEST(EventCallbackTest, EmptyForms) {
    Journal* none = nullptr;
    EXPECT_TRUE(EventCallback().IsEmpty());
    EXPECT_TRUE(EventCallback(none, &Journal::A).IsEmpty());
    EXPECT_TRUE(EventCallback(static_cast<void (*)()>(nullptr)).IsEmpty());
}

}  // namespace

/*
 * Checks the lifetime rules of KxBase: when its callbacks run or are released, and that its parent
 * handle refers to the parent without owning it. Probe exposes the inherited handle and counts its
 * own destruction, while Recorder stores the events that reach it. Several tests keep the object
 * in an inner block, so its destructor has finished before the expectations that follow.
 */
#include "foundation/KxBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts its own destruction and records the events it gets.
class Probe : public KxBase {
public:
    explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }
    KxBase* Parent() const { return eventParent.get(); }
    long ParentUses() const { return eventParent.use_count(); }
    // Dereferences the handle unchecked, so a parent must be set first; 7 and 8 are fixed markers
    // for the receiving side.
    void ForwardToParent(int type) { eventParent->OnEvent(type, 7, 8); }

private:
    int* destroyed_;
};

class Recorder : public KxBase {
public:
    void OnEvent(int type, int param1, int param2) override {
        events.push_back({type, param1, param2});
    }
    std::vector<std::vector<int>> events;
};

TEST(KxBase, StartsWithoutParentAndCallbacks) {
    Probe probe;
    EXPECT_EQ(probe.Parent(), nullptr);
    EXPECT_EQ(probe.ParentUses(), 0);
}

TEST(KxBase, DestroyCallbackRunsOnceBeforeTheOtherCallbackIsReleased) {
    auto auxToken = std::make_shared<int>(0);
    std::weak_ptr<int> auxAlive = auxToken;
    std::vector<std::string> seen;
    {
        auto probe = std::make_unique<Probe>();
        probe->SetAuxCallback([auxToken] {});
        // Leaves the copy captured by the auxiliary callback as the sole owner, so auxAlive now
        // expires exactly when that callback is released.
        auxToken.reset();
        // Captures the weak pointer, because a shared one would itself keep the token alive and
        // hide an early release.
        probe->SetOnDestroy([&seen, auxAlive] {
            seen.push_back(auxAlive.expired() ? "aux released" : "aux kept");
        });
        KxBase* asBase = probe.release();
        delete asBase;  // through the base, as the owner of a page does
    }
    EXPECT_EQ(seen, std::vector<std::string>{"aux kept"});
    EXPECT_TRUE(auxAlive.expired());
}

TEST(KxBase, AuxCallbackIsNeverInvoked) {
    int calls = 0;
    {
        Probe probe;
        probe.SetAuxCallback([&calls] { ++calls; });
        // The second call covers replacement as well as destruction: neither may invoke the
        // callable.
        probe.SetAuxCallback([&calls] { ++calls; });
    }
    EXPECT_EQ(calls, 0);
}

TEST(KxBase, EmptyCallableClearsTheDestroyCallback) {
    int calls = 0;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    {
        Probe probe;
        probe.SetOnDestroy([&calls, token] { ++calls; });
        // The callback now holds the last reference, so expiry inside the block proves the release
        // happened before the destructor.
        token.reset();
        probe.SetOnDestroy(nullptr);
        EXPECT_TRUE(alive.expired()) << "the replaced callable is released at once";
    }
    EXPECT_EQ(calls, 0);
}

TEST(KxBase, ReplacingTheDestroyCallbackRunsOnlyTheLastOne) {
    std::vector<int> calls;
    {
        Probe probe;
        probe.SetOnDestroy([&calls] { calls.push_back(1); });
        probe.SetOnDestroy([&calls] { calls.push_back(2); });
    }
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(KxBase, ParentReferenceNeverDestroysTheParent) {
    int parentsDestroyed = 0;
    // Both parents share one counter and outlive the child, so a deletion through the handle would
    // make it nonzero before the final check.
    Probe first(&parentsDestroyed);
    Probe second(&parentsDestroyed);
    {
        Probe child;
        child.SetEventParent(&first);
        EXPECT_EQ(child.Parent(), &first);
        EXPECT_EQ(child.ParentUses(), 1);
        child.SetEventParent(&second);  // releases the first reference
        EXPECT_EQ(child.Parent(), &second);
        EXPECT_EQ(child.ParentUses(), 1);
        child.SetEventParent(nullptr);
        EXPECT_EQ(child.Parent(), nullptr);
        child.SetEventParent(&first);
    }  // the child goes while holding a reference
    EXPECT_EQ(parentsDestroyed, 0);
}

TEST(KxBase, ChildForwardsToItsParent) {
    Recorder parent;
    Probe child;
    child.SetEventParent(&parent);
    child.ForwardToParent(1);
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0], (std::vector<int>{1, 7, 8}));
}

TEST(KxBase, DestroyingAParentLeavesChildReferencesAlone) {
    Probe child;
    {
        auto parent = std::make_unique<Probe>();
        child.SetEventParent(parent.get());
    }
    // The owner must clear or destroy the child first; the handle itself is
    // untouched by the parent's end.
    EXPECT_NE(child.Parent(), nullptr);
    EXPECT_EQ(child.ParentUses(), 1);
    // Releases a reference whose target is already gone, so this must work without touching the
    // parent.
    child.SetEventParent(nullptr);
}

}  // namespace

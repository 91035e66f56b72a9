#pragma once
// Event base of every window and page: one entry point for events, a
// non-owning reference to the object that receives forwarded events, and two
// stored callbacks, the first of which runs when the object is destroyed.
#include <functional>
#include <memory>

class KxBase {
public:
    KxBase() = default;
    KxBase(const KxBase&) = delete;
    KxBase& operator=(const KxBase&) = delete;

    virtual ~KxBase();
    // The base handles no event.
    virtual void OnEvent(int type, int param1, int param2) {}
    // Stores a copy; an empty callable clears it.
    virtual void SetOnDestroy(std::function<void()> callback);
    // Kept and released, never called.
    virtual void SetAuxCallback(std::function<void()> callback);

    // Null leaves the object without a parent. The parent is never owned.
    void SetEventParent(KxBase* parent);

protected:
    // Held as a shared handle so it can be replaced and released like one;
    // its release function does nothing, so the parent is never destroyed.
    std::shared_ptr<KxBase> eventParent;
    std::function<void()> onDestroy;
    std::function<void()> auxCallback;
};

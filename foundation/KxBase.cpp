#include "foundation/KxBase.h"

KxBase::~KxBase() {
    if (onDestroy) onDestroy();
    // The fields go in reverse order of declaration: the second callback, the
    // destroy callback, then the parent reference.
}

void KxBase::SetOnDestroy(std::function<void()> callback) {
    onDestroy = std::move(callback);
}

void KxBase::SetAuxCallback(std::function<void()> callback) {
    auxCallback = std::move(callback);
}

void KxBase::SetEventParent(KxBase* parent) {
    // The new handle is built before the old one goes, so a failed allocation
    // leaves the old reference in place.
    eventParent = std::shared_ptr<KxBase>(parent, [](KxBase*) {});
}
